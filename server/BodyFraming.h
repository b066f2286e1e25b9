#pragma once

#include <boost/beast/http/message.hpp>

namespace PelotrixRanking {

/// Whether a request says where its body ends in a way no server or proxy can read otherwise:
/// Content-Length alone, or HTTP/1.1 chunked as the one transfer coding (RFC 9112 6.1, 6.3).
/// Any other coding is one we do not decode; the bytes behind such a request could be taken for
/// another request, so it must be refused and its connection closed.
bool HasPlainFraming(const boost::beast::http::request_header<>& header);

}  // namespace PelotrixRanking
