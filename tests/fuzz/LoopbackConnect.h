#pragma once

namespace Fuzz {

/// Connects the blocking TCP socket `fd` to 127.0.0.1:`port`. A signal that interrupts the
/// wait (libFuzzer's timeout alarm fires every few seconds) does not end the attempt: the
/// connection goes on in the background and is waited for, `timeoutMs` at most.
bool ConnectLoopback(int fd, int port, int timeoutMs);

}  // namespace Fuzz
