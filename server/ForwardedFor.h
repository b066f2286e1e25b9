#pragma once

#include "server/AddressRange.h"

#include <boost/asio/ip/address.hpp>
#include <boost/beast/http/message.hpp>
#include <optional>

namespace PelotrixRanking {

/// The client a request comes from. The peer itself, unless it is a trusted proxy: then every
/// X-Forwarded-For field together is one list of hops, each proxy adding the one it saw at the
/// right, and the client is the rightmost hop that is not a trusted proxy (what a client writes
/// into the list itself lies to the left of it and is never read). None when a hop that has to
/// be read is not an address.
std::optional<boost::asio::ip::address> ForwardedClient(const boost::beast::http::request_header<>& request,
                                                        const boost::asio::ip::address& peer,
                                                        const AddressRanges& proxies);

}  // namespace PelotrixRanking
