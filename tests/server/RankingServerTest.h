#pragma once

#include "TestServer.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace RankingTest {

/// Per-round maximum the fixture's server runs with.
constexpr uint32_t TEST_MAX_POINTS = 1000;

/// A score upload exactly as the game sends it: PUT /score/save/CODE/POINTS, {"code":..,"points":..}.
Result PutScore(HttpsClient& client, const std::string& code, uint64_t points);

/// Each test gets its own server and data folder.
class RankingServerTest : public ::testing::Test {
protected:
    void SetUp() override;

    /// Replaces the running server (after a SIGTERM) by one on the same data folder.
    void Restart(std::vector<std::string> extraArgs = {});

    HttpsClient& Client();
    /// GETs the path, expecting 200 and a JSON body.
    nlohmann::json GetJson(const std::string& path);
    /// Every country's points, by code, from /country/all.
    std::map<std::string, uint64_t> Totals();

    TempDir m_dir;
    std::unique_ptr<ServerProcess> m_server;

private:
    std::unique_ptr<HttpsClient> m_client;
};

}  // namespace RankingTest
