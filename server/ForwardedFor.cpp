/*
 * Finds the client by walking from the peer back through the listed hops, for as long as the
 * address in hand is a trusted proxy. The hops are views into the request's own fields, so they
 * are valid only while the request is.
 */
#include "server/ForwardedFor.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace PelotrixRanking {
namespace {

namespace ip = boost::asio::ip;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The hops of every field in order, empty list elements left out.
std::vector<std::string_view> Hops(const boost::beast::http::request_header<>& request) {
    std::vector<std::string_view> hops;
    auto [first, last] = request.equal_range("X-Forwarded-For");
    for (auto field = first; field != last; ++field) {
        std::string_view list = field->value();
        // `<=` lets a start at the very end pass once more, giving an empty element that is
        // dropped; the next start lies past the end and stops the loop.
        for (std::size_t start = 0; start <= list.size();) {
            std::size_t comma = std::min(list.find(',', start), list.size());
            if (std::string_view hop = Trimmed(list.substr(start, comma - start)); !hop.empty()) {
                hops.push_back(hop);
            }
            start = comma + 1;
        }
    }
    return hops;
}

}  // namespace

std::optional<ip::address> ForwardedClient(const boost::beast::http::request_header<>& request, const ip::address& peer,
                                           const AddressRanges& proxies) {
    ip::address client = Canonical(peer);
    if (!proxies.Contains(client)) {
        return client;
    }
    std::vector<std::string_view> hops = Hops(request);
    // With peer P and hops "x, c, Q", P and Q being proxies, Q is read, then c, and x stays
    // unread. If all hops are proxies, the leftmost is the answer.
    while (proxies.Contains(client) && !hops.empty()) {
        boost::system::error_code error;
        ip::address hop = ip::make_address(hops.back(), error);
        if (error) {
            return std::nullopt;
        }
        client = Canonical(hop);
        hops.pop_back();
    }
    return client;
}

}  // namespace PelotrixRanking
