// Round trips of our compressors through the extractor's decoders, in memory,
// for every method and variant, and damaged streams that must end with a
// status instead of reading or writing outside a table.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "install/status_text.h"
#include "install/zip_crc.h"
#include "install/zip_memory.h"
#include "tools/zipwrite/bit_writer.h"
#include "tools/zipwrite/compress.h"
#include "tools/zipwrite/zip_writer.h"

namespace {

struct Variant {
  const char* name;
  uint16_t method;
  uint16_t flags;
};

constexpr Variant kVariants[] = {
    {"store", 0, 0},      {"shrink", 1, 0},     {"reduce1", 2, 0},    {"reduce2", 3, 0},
    {"reduce3", 4, 0},    {"reduce4", 5, 0},    {"implode4k2", 6, 0}, {"implode4k3", 6, 4},
    {"implode8k2", 6, 2}, {"implode8k3", 6, 6},
};

std::string Random(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = char(rng());
  return s;
}

// Words from a small vocabulary: long matches at every distance.
std::string Text(size_t n) {
  const char* words[] = {"menu ", "page ", "button ", "\r\n", "TARNWELL ", "batch ", "task "};
  std::mt19937 rng(7);
  std::string s;
  while (s.size() < n) s += words[rng() % 7];
  s.resize(n);
  return s;
}

// A random block repeated at the largest distance an 8K window reaches.
std::string FarRepeats() {
  std::string block = Random(8192, 3);
  return block + block + block.substr(0, 5000);
}

struct Sample {
  const char* name;
  std::string data;
};

std::vector<Sample> Samples() {
  std::string all_bytes;
  for (int i = 0; i < 256; ++i) all_bytes += char(i);
  return {
      {"empty", ""},
      {"one byte", "x"},
      {"all byte values", all_bytes + all_bytes},
      {"DLE bytes", std::string(700, char(144)) + "a\x90\x90" + std::string(300, char(144))},
      {"zeros", std::string(200000, '\0')},
      {"text", Text(300000)},
      {"random", Random(70000, 1)},
      {"far repeats", FarRepeats()},
  };
}

uint32_t Crc(const std::string& s) {
  return ~UpdateCrc32(0xFFFFFFFFu, reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

TEST(ZipCodec, EveryVariantRoundTripsEverySample) {
  for (const Sample& sample : Samples()) {
    for (const Variant& v : kVariants) {
      SCOPED_TRACE(std::string(v.name) + " on " + sample.name);
      MethodChoice choice{v.method, v.flags, false};
      CompressedMember c = CompressMember(sample.data, choice);
      std::string out;
      uint32_t crc = 0;
      ASSERT_EQ(DecodeBuffer(c.bytes, v.method, v.flags, uint32_t(sample.data.size()), &out, &crc),
                0);
      EXPECT_TRUE(out == sample.data);
      EXPECT_EQ(crc, Crc(sample.data));
    }
  }
}

TEST(ZipCodec, CompressorsShrinkRedundantData) {
  std::string text = Text(100000);
  for (const Variant& v : kVariants) {
    if (v.method == 0) continue;
    SCOPED_TRACE(v.name);
    EXPECT_LT(CompressMember(text, {v.method, v.flags, false}).bytes.size(), text.size() / 2);
  }
}

TEST(ZipCodec, BestPicksTheSmallestPeerReadableMethod) {
  CompressedMember random = CompressMember(Random(5000, 9), {0, 0, true});
  EXPECT_EQ(random.method, 0);
  CompressedMember text = CompressMember(Text(50000), {0, 0, true});
  EXPECT_EQ(text.method, 6);
}

// Output beyond the member's stated size is damage: shrunk and stored data
// stop with a status at once, reduced and imploded data stop at the size as
// their decoding loop does, and the CRC then tells.
TEST(ZipCodec, OutputNeverPassesTheSize) {
  std::string text = Text(20000);
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    std::string packed = CompressMember(text, {v.method, v.flags, false}).bytes;
    std::string out;
    uint32_t crc = 0;
    uint16_t status = DecodeBuffer(packed, v.method, v.flags, 10000, &out, &crc);
    EXPECT_LE(out.size(), 10000u);
    if (v.method <= 1)
      EXPECT_EQ(status, kStatusBadCrc);
    else
      EXPECT_NE(crc, Crc(text));
  }
}

TEST(ZipCodec, TruncatedStreamsNeverReadPastTheirEnd) {
  std::string text = Text(30000);
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    std::string packed = CompressMember(text, {v.method, v.flags, false}).bytes;
    std::string out;
    uint32_t crc = 0;
    uint16_t status = DecodeBuffer(std::string_view(packed).substr(0, packed.size() / 2), v.method,
                                   v.flags, uint32_t(text.size()), &out, &crc);
    // Either an error, or fewer bytes whose CRC the extractor rejects.
    EXPECT_TRUE(status != 0 || out.size() < text.size());
  }
}

struct Damaged {
  const char* name;
  uint16_t method;
  uint16_t flags;
  std::string bytes;
};

TEST(ZipCodec, DamagedStreamsEndWithBadCrc) {
  const Damaged cases[] = {
      // 256 then 1, five times: the code size would pass 13 bits.
      {"shrink code size above 13", 1, 0,
       [] {
         BitWriter w;
         PutBits(w, 'A', 9);
         for (int size = 9; size < 14; ++size) {
           PutBits(w, 256, size);
           PutBits(w, 1, size);
         }
         return FinishBits(w) + std::string(8, '\0');
       }()},
      {"shrink code never assigned", 1, 0, std::string("\x41\xFE\x07\x00\x00", 5)},
      {"reduce follower count 63", 2, 0, std::string("\x3F\xFF\xFF\xFF", 4)},
      {"implode tree of too many lengths", 6, 0, std::string(40, '\xFF')},
      // Two trees of 64 codes of 16 bits each leave most patterns unused; a
      // match whose distance bits are all ones finds no entry.
      {"implode pattern of no entry", 6, 0,
       std::string("\x03\xFF\xFF\xFF\xFF\x03\xFF\xFF\xFF\xFF\xFE\xFF\xFF\xFF\xFF", 15)},
  };
  for (const Damaged& d : cases) {
    SCOPED_TRACE(d.name);
    std::string out;
    EXPECT_EQ(DecodeBuffer(d.bytes, d.method, d.flags, 100000, &out), kStatusBadCrc);
  }
}

// Garbage of every kind must end with some status or short output, never a
// read or write outside a table (the sanitizer build checks the latter).
TEST(ZipCodec, RandomGarbageNeverEscapesItsTables) {
  for (uint32_t seed = 0; seed < 200; ++seed) {
    std::string junk = Random(64 + seed * 13, seed);
    for (const Variant& v : kVariants) {
      std::string out;
      DecodeBuffer(junk, v.method, v.flags, 50000, &out);
      EXPECT_LE(out.size(), 50000u);
    }
  }
}

}  // namespace
