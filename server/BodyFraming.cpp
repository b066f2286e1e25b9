#include "server/BodyFraming.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/rfc7230.hpp>

namespace PelotrixRanking {

namespace http = boost::beast::http;

bool HasPlainFraming(const http::request_header<>& header) {
    auto [first, last] = header.equal_range(http::field::transfer_encoding);
    if (first == last) {
        return true;  // Content-Length or no body; the parser checks the length itself
    }
    if (header.version() < 11 || header.count(http::field::content_length) > 0) {
        return false;
    }
    // Every field together is one list of codings, and it must be "chunked" once and nothing else.
    int chunked = 0;
    int others = 0;
    for (auto field = first; field != last; ++field) {
        http::opt_token_list codings(field->value());
        if (!http::validate_list(codings)) {
            return false;
        }
        for (std::string_view coding : codings) {
            ++(boost::beast::iequals(coding, "chunked") ? chunked : others);
        }
    }
    return chunked == 1 && others == 0;
}

}  // namespace PelotrixRanking
