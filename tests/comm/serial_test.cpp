// The UART driver: opening and closing, the interrupt routine and its rings,
// the status codes.
#include "comm_fixture.h"

namespace {

TEST_F(CommTest, TypeDetectionPerChip) {
  const struct {
    uart::ChipType chip;
    uint8_t type;
  } cases[] = {{uart::ChipType::k8250B, kUart8250B},
               {uart::ChipType::k16450, kUart16450},
               {uart::ChipType::k16550, kUart16550},
               {uart::ChipType::k16550A, kUart16550A}};
  for (const auto& c : cases) {
    uart::ResetMachine();
    Attach(0x3F8, 4, c.chip);
    EXPECT_EQ(DetectUartType(0x3F8, true), c.type);
    EXPECT_FALSE(chip_->FifoEnabled()) << "detection leaves the FIFOs as it found them";
  }
  EXPECT_EQ(DetectUartType(0x2F8, true), kNoUart);
}

TEST_F(CommTest, OpenProgramsTheDivisor) {
  Attach(0x3F8);
  const struct {
    uint32_t baud;
    uint16_t divisor;
  } cases[] = {{115200, 1}, {110, 1047}, {9600, 12}, {300, 384}};
  for (const auto& c : cases) {
    PortRecord* port = nullptr;
    DeviceLayer.OpenPort(port, 0, c.baud, 2, 7, 2, 50, 50, kShellPortOptions);
    ASSERT_EQ(StatusCode, 0);
    EXPECT_EQ(chip_->Divisor(), c.divisor);
    EXPECT_EQ(chip_->LineControl(), 0x1E);
    uint32_t baud = 0;
    uint8_t parity = 0, data = 0, stop = 0;
    DeviceLayer.GetLineParams(*port, baud, parity, data, stop, true);
    EXPECT_EQ(baud, 115200 / c.divisor);
    EXPECT_EQ(parity, 2);
    EXPECT_EQ(data, 7);
    EXPECT_EQ(stop, 2);
    DeviceLayer.ClosePort(port);
    EXPECT_EQ(port, nullptr);
  }
}

TEST_F(CommTest, ZeroDivisorReadsAs115200) {
  Attach(0x3F8);
  chip_->Write(uart::kLineControl, 0x80);
  chip_->Write(uart::kData, 0);
  chip_->Write(uart::kInterruptEnable, 0);
  chip_->Write(uart::kLineControl, 0x03);
  PortRecord* port = nullptr;
  DeviceLayer.OpenPortKeepLine(port, 0, 20, 20);
  ASSERT_EQ(StatusCode, 0);
  EXPECT_EQ(port->baud, 115200u);
  DeviceLayer.ClosePort(port);
}

TEST_F(CommTest, OpenFailures) {
  Attach(0x3F8);
  const struct {
    uint8_t index;
    uint32_t baud;
    uint16_t input_size;
    uint16_t status;
  } cases[] = {
      {8, 9600, 50, kStatusOutOfRange},       {0, 9600, 9, kStatusOutOfRange},
      {0, 9600, 65522, kStatusOutOfRange},    {1, 9600, 50, kStatusNoUart},
      {0, 109, 50, Reported(kStatusBadBaud)}, {0, 115201, 50, Reported(kStatusBadBaud)},
  };
  for (const auto& c : cases) {
    PortRecord* port = nullptr;
    DeviceLayer.OpenPort(port, c.index, c.baud, 0, 8, 1, c.input_size, 50, kShellPortOptions);
    EXPECT_EQ(StatusCode, c.status) << int(c.index) << " " << c.baud;
    EXPECT_EQ(port, nullptr);
    EXPECT_EQ(Serial.PortTable[1], nullptr) << "a failed open keeps no slot";
    EXPECT_FALSE(Serial.IrqEntryUsed[1]);
  }
  EXPECT_EQ(uart::GetVector(0x0C), nullptr) << "the vector is back";
}

TEST_F(CommTest, FifthPortIsRefused) {
  const uint16_t bases[] = {0x3F8, 0x2F8, 0x3E8, 0x2E8, 0x4220};
  for (uint16_t base : bases) Attach(base, 3);
  PortRecord* ports[5] = {};
  for (uint8_t i = 0; i < 4; ++i) {
    DeviceLayer.OpenPort(ports[i], i, 2400, 0, 8, 1, 20, 20, 0);
    ASSERT_EQ(StatusCode, 0);
    EXPECT_EQ(ports[i]->slot, i + 1);
    EXPECT_EQ(ports[i]->irq_entry, i + 1);
  }
  DeviceLayer.OpenPort(ports[4], 4, 2400, 0, 8, 1, 20, 20, 0);
  EXPECT_EQ(StatusCode, kStatusNoPortSlots);
  EXPECT_EQ(ports[4], nullptr);
  DeviceLayer.ClosePort(ports[1]);
  DeviceLayer.OpenPort(ports[4], 4, 2400, 0, 8, 1, 20, 20, 0);
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(ports[4]->slot, 2) << "the lowest free slot and entry";
}

TEST_F(CommTest, Ps2MachinePutsCom3At3220) {
  uart::SetPs2(true);
  Attach(0x3220, 4);
  PortRecord* port = nullptr;
  DeviceLayer.OpenPort(port, 2, 2400, 0, 8, 1, 20, 20, 0);
  ASSERT_EQ(StatusCode, 0);
  EXPECT_EQ(port->base, 0x3220);
  EXPECT_EQ(port->irq, 4);
  EXPECT_EQ(port->vector, 0x0C);
  DeviceLayer.ClosePort(port);
  Serial.Com34AddressMode = kAddressStandard;
  DeviceLayer.OpenPort(port, 2, 2400, 0, 8, 1, 20, 20, 0);
  EXPECT_EQ(StatusCode, kStatusNoUart) << "3E8h has no UART here";
}

TEST_F(CommTest, ReceiveReadAndTheStatusSequence) {
  uart::MemoryLink* link = Attach(0x3F8);
  PortRecord* port = OpenCom1(10);
  uint8_t ch = 0;
  DeviceLayer.ReadChar(*port, ch);
  EXPECT_EQ(ch, 0xFF);
  EXPECT_EQ(StatusCode, kStatusNoChars);
  Feed(link, "0123456789AB");  // two more than the ring holds
  EXPECT_EQ(port->input_count, 10);
  EXPECT_EQ(port->overflow_count, 2);
  DeviceLayer.PeekInputChar(*port, ch, 10);
  EXPECT_EQ(ch, '9');
  DeviceLayer.PeekInputChar(*port, ch, 11);
  EXPECT_EQ(StatusCode, Reported(kStatusProgramming)) << "beyond the ring's size";
  DeviceLayer.ReadChar(*port, ch);
  EXPECT_EQ(ch, '0');
  EXPECT_EQ(StatusCode, Reported(kStatusBufferFull));
  DeviceLayer.PeekInputChar(*port, ch, 10);
  EXPECT_EQ(ch, 0xFF);
  EXPECT_EQ(StatusCode, kStatusNoChars) << "within the ring, not yet arrived";
  DeviceLayer.ReadChar(*port, ch);
  EXPECT_EQ(ch, '1');
  EXPECT_EQ(StatusCode, 0);
  chip_->Write(uart::kInterruptId, 0);  // FIFO off: the second byte overruns
  chip_->Receive('p');
  chip_->Receive('q');
  uart::Poll();
  DeviceLayer.ReadChar(*port, ch);
  EXPECT_EQ(ch, '2');
  EXPECT_EQ(StatusCode, Reported(kStatusOverrun));
  DeviceLayer.ReadChar(*port, ch);
  EXPECT_EQ(StatusCode, 0);
}

TEST_F(CommTest, OneInterruptDrainsTheFifo) {
  Attach(0x3F8);
  PortRecord* port = OpenCom1();
  SetFifo(port->base, true, 14);
  ASSERT_TRUE(chip_->FifoEnabled());
  for (char c : std::string("CONNECT")) chip_->Receive(static_cast<uint8_t>(c));
  ServicePortInterrupt(port->irq_entry);
  EXPECT_EQ(port->input_count, 7);
}

TEST_F(CommTest, QueuedOutputLeavesUnderInterrupt) {
  uart::MemoryLink* link = Attach(0x3F8);
  PortRecord* port = OpenCom1(50, 10);
  for (char c : std::string("ATDT12345")) DeviceLayer.WriteChar(*port, static_cast<uint8_t>(c));
  EXPECT_EQ(link->sent, "A") << "the first character leaves at once";
  for (int i = 0; i < 20; ++i) uart::Poll();
  EXPECT_EQ(link->sent, "ATDT12345");
  EXPECT_EQ(port->output_count, 0);
  EXPECT_FALSE(port->transmit_armed);
  EXPECT_TRUE(link->dtr && link->rts) << "option 0040h raises DTR and RTS";
  bool was = uart::DisableInterrupts();
  for (int i = 0; i < 12; ++i) DeviceLayer.WriteChar(*port, 'x');  // one leaves at once
  EXPECT_EQ(StatusCode, Reported(kStatusBufferFull));
  uart::RestoreInterrupts(was);
}

TEST_F(CommTest, CloseRestoresWhatOpenFound) {
  uart::MemoryLink* link = Attach(0x3F8);
  chip_->Write(uart::kLineControl, 0x80);
  chip_->Write(uart::kData, 6);
  chip_->Write(uart::kInterruptEnable, 0);
  chip_->Write(uart::kLineControl, 0x1B);
  chip_->Write(uart::kInterruptId, 0xC1);
  chip_->Write(uart::kInterruptEnable, 0x05);
  chip_->Write(uart::kModemControl, 0x0B);
  const uart::Vector before = [] {};
  uart::SetVector(0x0C, before);
  uart::Out(0x21, 0xB8);
  PortRecord* port = nullptr;
  DeviceLayer.OpenPort(port, 0, 300, 0, 8, 1, 50, 50, kShellPortOptions);
  ASSERT_EQ(StatusCode, 0);
  EXPECT_NE(uart::GetVector(0x0C), before);
  EXPECT_EQ(uart::In(0x21) & 0x10, 0);
  DeviceLayer.ClosePort(port);
  EXPECT_EQ(chip_->Divisor(), 6);
  EXPECT_EQ(chip_->LineControl(), 0x1B);
  EXPECT_EQ(uart::In(0x3F9), 0x05);
  EXPECT_TRUE(chip_->FifoEnabled());
  EXPECT_EQ(chip_->ModemControl(), 0) << "option 0020h drops DTR and RTS";
  EXPECT_FALSE(link->dtr || link->rts);
  EXPECT_EQ(uart::GetVector(0x0C), before);
  EXPECT_EQ(uart::In(0x21), 0xB8);
}

TEST_F(CommTest, TwoPortsOnOneIrqTheLastOwnsTheVector) {
  uart::MemoryLink* com1 = Attach(0x3F8, 4);
  uart::MemoryLink* com3 = Attach(0x3E8, 4);
  PortRecord* first = OpenCom1();
  PortRecord* second = nullptr;
  DeviceLayer.OpenPort(second, 2, 9600, 0, 8, 1, 50, 50, kShellPortOptions);
  ASSERT_EQ(StatusCode, 0);
  Feed(com3, "b");
  EXPECT_EQ(second->input_count, 1);
  Feed(com1, "a");
  EXPECT_EQ(first->input_count, 0) << "COM1 is not served while COM3 owns IRQ 4";
  DeviceLayer.ClosePort(second);
  Feed(com1, "");
  EXPECT_EQ(first->input_count, 1);
}

TEST_F(CommTest, BreakAndControlLines) {
  uart::MemoryLink* link = Attach(0x3F8);
  PortRecord* port = OpenCom1();
  DeviceLayer.TransmitBreak(*port);
  EXPECT_EQ(link->breaks, 1);
  EXPECT_EQ(link->sent, std::string(1, '\0'));
  EXPECT_EQ(chip_->LineControl(), 0x03) << "the break bit is cleared again";
  DeviceLayer.SetControlLines(*port, true, false);
  bool dtr = false, rts = true;
  DeviceLayer.GetControlLines(*port, dtr, rts);
  EXPECT_TRUE(dtr);
  EXPECT_FALSE(rts);
  EXPECT_TRUE(link->dtr);
  EXPECT_FALSE(link->rts);
  EXPECT_EQ(chip_->ModemControl(), 0x09) << "OUT2 stays on to gate the interrupt";
}

TEST_F(CommTest, ModemDeltasAndBreaksAreKept) {
  uart::MemoryLink* link = Attach(0x3F8);
  PortRecord* port = OpenCom1();
  link->lines = uart::kDsr | uart::kCarrier;  // CTS drops, carrier rises
  uart::Poll();
  EXPECT_EQ(port->modem_status, uart::kDsr | uart::kCarrier | 0x09);
  link->lines = uart::kCarrier;  // DSR drops
  uart::Poll();
  EXPECT_EQ(port->modem_status, uart::kCarrier | 0x0B) << "the CTS and carrier deltas stay set";
  EXPECT_FALSE(port->break_received);
  chip_->ReceiveBreak();
  uart::Poll();
  EXPECT_TRUE(port->break_received);
  EXPECT_NE(port->line_status & uart::kBreak, 0);
  uint8_t ch = 0xAA;
  DeviceLayer.ReadChar(*port, ch);
  EXPECT_EQ(ch, 0);
  EXPECT_EQ(StatusCode, 0) << "a break is no receive error";
}

TEST_F(CommTest, StubLayerAnswersNoDeviceLayer) {
  InstallStubLayer();
  Attach(0x3F8);
  PortRecord* port = nullptr;
  DeviceLayer.OpenPort(port, 0, 9600, 0, 8, 1, 50, 50, 0);
  EXPECT_EQ(StatusCode, kStatusNoDeviceLayer);
  EXPECT_EQ(port, nullptr);
  PortRecord record;
  StatusCode = 0;
  EXPECT_FALSE(DeviceLayer.CharWaiting(record));
  EXPECT_EQ(StatusCode, kStatusNoDeviceLayer);
}

TEST_F(CommTest, ExitCleanUpClosesOpenPorts) {
  uart::MemoryLink* link = Attach(0x3F8);
  OpenCom1();
  ASSERT_TRUE(link->dtr);
  CloseAllPorts();
  EXPECT_EQ(Serial.PortTable[1], nullptr);
  EXPECT_FALSE(link->dtr);
}

}  // namespace
