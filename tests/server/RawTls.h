#pragma once

#include <filesystem>
#include <string>

namespace RankingTest {

/// Sends these exact bytes to 127.0.0.1:port over TLS (verified against ca) and answers what the
/// server sent back before it closed the connection; a stalled exchange ends after a few seconds.
/// Throws when the TLS handshake fails.
std::string ExchangeRaw(int port, const std::filesystem::path& ca, const std::string& bytes);

/// The same without TLS: plain bytes to the TLS port.
std::string ExchangePlain(int port, const std::string& bytes);

/// The status of a raw HTTP answer, or 0 when there is none.
int StatusOf(const std::string& answer);

} // namespace RankingTest
