// The interrupt routine and the rings it shares with the program: received
// characters are stored at the input head, queued output leaves from the
// output tail one character per transmit-empty interrupt.
#include <array>

#include "comm/serial_port.h"

namespace {

using uart::In;
using uart::Out;

constexpr uint8_t kReceiveOnly = 0x0D;
constexpr uint8_t kWithTransmit = 0x0F;
constexpr uint8_t kErrorBits = uart::kOverrun | uart::kParityError | uart::kFramingError;
// A UART whose identification never clears must not hold the program.
constexpr int kMaxConditions = 4096;

uint16_t Reg(const PortRecord& port, uint8_t reg) {
  return static_cast<uint16_t>(port.base + reg);
}

void Advance(const PortRing& ring, uint8_t*& at) {
  if (++at == ring.end) at = ring.start;
}

void StoreReceived(PortRecord& port) {
  port.last_char = In(Reg(port, uart::kData));
  if (port.input_count < port.input_size) {
    *port.input.head = port.last_char;
    Advance(port.input, port.input.head);
    ++port.input_count;
  } else {
    ++port.overflow_count;
  }
}

void SendNext(PortRecord& port) {
  Out(Reg(port, uart::kInterruptEnable), kWithTransmit);
  port.transmit_armed = true;
  port.transmitter_idle = false;
  WaitLineStatus(port.base, uart::kTransmitEmpty);
  Out(Reg(port, uart::kData), *port.output.tail);
  Advance(port.output, port.output.tail);
  --port.output_count;
}

void HandleCondition(PortRecord& port, uint8_t id) {
  switch ((id >> 1) & 3) {
    case 3: {
      const uint8_t status = In(Reg(port, uart::kLineStatus));
      port.line_status |= status;
      if ((status & uart::kBreak) != 0) port.break_received = true;
      break;
    }
    case 2:
      StoreReceived(port);
      if ((id & 0xC0) != 0) {
        // With the FIFO on, one interrupt takes everything it holds.
        for (;;) {
          const uint8_t status = In(Reg(port, uart::kLineStatus));
          port.line_status |= status;
          if ((status & uart::kDataReady) == 0) break;
          StoreReceived(port);
        }
      }
      break;
    case 1:
      port.transmitter_idle = true;
      port.line_status |= In(Reg(port, uart::kLineStatus));
      if (port.output_count > 0) {
        SendNext(port);
      } else {
        Out(Reg(port, uart::kInterruptEnable), kReceiveOnly);
        port.transmit_armed = false;
      }
      break;
    default:
      port.modem_status =
          static_cast<uint8_t>(In(Reg(port, uart::kModemStatus)) | (port.modem_status & 0x0B));
      if (port.output_count > 0) SendNext(port);
      break;
  }
}

template <uint8_t Entry>
void IrqEntry() {
  ServicePortInterrupt(Entry);
}

constexpr std::array<uart::Vector, kIrqEntries + 1> kEntryPoints{nullptr, IrqEntry<1>, IrqEntry<2>,
                                                                 IrqEntry<3>, IrqEntry<4>};

}  // namespace

uart::Vector IrqEntryPoint(uint8_t entry) {
  return entry >= 1 && entry <= kIrqEntries ? kEntryPoints[entry] : nullptr;
}

void ServicePortInterrupt(uint8_t entry) {
  PortRecord* port = Serial.PortTable[entry];
  if (port == nullptr) {
    Out(0x20, 0x20);
    return;
  }
  uint8_t id = In(Reg(*port, uart::kInterruptId));
  for (int i = 0; (id & 0x01) == 0 && i < kMaxConditions; ++i) {
    HandleCondition(*port, id);
    id = In(Reg(*port, uart::kInterruptId));
  }
  if ((port->options & kOptionSecondController) != 0) Out(0xA0, 0x20);
  Out(0x20, 0x20);
  if (!port->is_8250b) {
    // A condition still pending raises a fresh interrupt this way.
    const uint8_t enable = In(Reg(*port, uart::kInterruptEnable));
    Out(Reg(*port, uart::kInterruptEnable), 0);
    Out(Reg(*port, uart::kInterruptEnable), enable);
  }
}

void UartKickTransmitter(PortRecord& port) {
  StatusCode = 0;
  if (port.transmitter_idle && port.output_count > 0) SendNext(port);
}

void UartWriteChar(PortRecord& port, uint8_t ch) {
  StatusCode = 0;
  if (port.output_count >= port.output_size) {
    UartReportPortError(port, Reported(kStatusBufferFull));
    return;
  }
  bool ints = uart::DisableInterrupts();
  *port.output.head = ch;
  Advance(port.output, port.output.head);
  ++port.output_count;
  UartKickTransmitter(port);
  uart::RestoreInterrupts(ints);
}

void UartReadChar(PortRecord& port, uint8_t& ch) {
  StatusCode = 0;
  if (port.input_count == 0) {
    ch = 0xFF;
    UartReportPortError(port, Reported(kStatusNoChars));
    StatusCode = kStatusNoChars;
    return;
  }
  ch = *port.input.tail;
  Advance(port.input, port.input.tail);
  --port.input_count;
  uint16_t status = 0;
  if ((port.line_status & uart::kOverrun) != 0) {
    status = kStatusOverrun;
  } else if ((port.line_status & uart::kParityError) != 0) {
    status = kStatusParity;
  } else if ((port.line_status & uart::kFramingError) != 0) {
    status = kStatusFraming;
  } else if (port.overflow_count > 0) {
    status = kStatusBufferFull;
    port.overflow_count = 0;
  }
  port.line_status &= static_cast<uint8_t>(~kErrorBits);
  if (status != 0) UartReportPortError(port, Reported(status));
}

void UartPeekInputChar(PortRecord& port, uint8_t& ch, uint16_t n) {
  StatusCode = 0;
  // A place the ring can never hold is the caller's mistake, told apart from
  // a character that has not arrived yet.
  if (n == 0 || n > port.input_size) {
    UartReportPortError(port, Reported(kStatusProgramming));
    return;
  }
  if (n > port.input_count) {
    ch = 0xFF;
    UartReportPortError(port, Reported(kStatusNoChars));
    StatusCode = kStatusNoChars;
    return;
  }
  const ptrdiff_t offset = (port.input.tail - port.input.start + n - 1) % port.input_size;
  ch = port.input.start[offset];
}

bool UartCharWaiting(PortRecord& port) {
  uart::Poll();
  return port.input_count > 0;
}

bool UartCanWrite(PortRecord& port) {
  uart::Poll();
  return port.output_count < port.output_size;
}

void UartTransmitBreak(PortRecord& port) {
  StatusCode = 0;
  const uint8_t line_control = port.line_control;
  bool ints = uart::DisableInterrupts();
  WaitLineStatus(port.base, uart::kTransmitEmpty);
  Out(Reg(port, uart::kData), 0x00);
  WaitLineStatus(port.base, uart::kTransmitEmpty);
  Out(Reg(port, uart::kLineControl), static_cast<uint8_t>(line_control | 0x40));
  WaitLineStatus(port.base, uart::kTransmitterIdle);
  Out(Reg(port, uart::kLineControl), line_control);
  uart::RestoreInterrupts(ints);
}
