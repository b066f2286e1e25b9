// Score uploads the server must refuse without touching any total.

#include "RankingServerTest.h"

namespace RankingTest {
namespace {

// One upload and the status it must get. Path and body are kept apart so that a row can spoil one
// of them while the other stays well formed.
struct Refusal {
    const char* name;
    std::string path;
    std::string body;
    int status;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refusal; a failing row is then shown by its name.
void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

// Builds valid JSON of exactly the given size. The opening is 31 characters and the closing quote
// and brace are 2, so PaddedBody(1024) adds 991 times 'x'. Sizes below 33 would wrap the unsigned
// subtraction.
std::string PaddedBody(std::size_t bytes) {
    std::string body = R"({"code":"DZ","points":5,"pad":")";
    body.append(bytes - body.size() - 2, 'x');
    return body + "\"}";
}

// In BodyPointsWrapTo32Bits the number is 2^32 + 5, which would equal the 5 in the path if it were
// cut to 32 bits.
const Refusal REFUSALS[] = {
    {"UnknownCode", "/score/save/XX/5", R"({"code":"XX","points":5})", 404},
    {"LowerCaseCode", "/score/save/dz/5", R"({"code":"dz","points":5})", 404},
    {"IsoCodeOfGambia", "/score/save/GM/5", R"({"code":"GM","points":5})", 404},
    {"PointsNotDecimal", "/score/save/DZ/5a", R"({"code":"DZ","points":5})", 400},
    {"PointsHex", "/score/save/DZ/0x5", R"({"code":"DZ","points":5})", 400},
    {"PointsFraction", "/score/save/DZ/5.0", R"({"code":"DZ","points":5})", 400},
    {"PointsNegative", "/score/save/DZ/-5", R"({"code":"DZ","points":-5})", 400},
    {"PointsOverRoundMaximum", "/score/save/DZ/1001", R"({"code":"DZ","points":1001})", 400},
    {"PointsOver64Bits", "/score/save/DZ/99999999999999999999", R"({"code":"DZ","points":99999999999999999999})", 400},
    {"BodyCodeDiffers", "/score/save/DZ/5", R"({"code":"AO","points":5})", 400},
    {"BodyPointsDiffer", "/score/save/DZ/5", R"({"code":"DZ","points":6})", 400},
    {"BodyPointsWrapTo32Bits", "/score/save/DZ/5", R"({"code":"DZ","points":4294967301})", 400},
    {"BodyPointsAsText", "/score/save/DZ/5", R"({"code":"DZ","points":"5"})", 400},
    {"BodyPointsFraction", "/score/save/DZ/5", R"({"code":"DZ","points":5.0})", 400},
    {"BodyWithoutPoints", "/score/save/DZ/5", R"({"code":"DZ"})", 400},
    {"BodyWithoutCode", "/score/save/DZ/5", R"({"points":5})", 400},
    {"BodyNotJson", "/score/save/DZ/5", "code=DZ&points=5", 400},
    {"BodyJsonArray", "/score/save/DZ/5", R"([{"code":"DZ","points":5}])", 400},
    {"BodyTruncatedJson", "/score/save/DZ/5", R"({"code":"DZ","poi)", 400},
    {"BodyEmpty", "/score/save/DZ/5", "", 400},
    {"BodyOverOneKiB", "/score/save/DZ/5", PaddedBody(1025), 413},
};

// WithParamInterface adds only the parameter, because the server fixture already brings the
// GoogleTest base class that TestWithParam would add a second time.
class RefusalTest : public RankingServerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, IsRefusedWithJsonErrorAndNoTotalChanges) {
    const Refusal& refusal = GetParam();
    Result result = Client().Put(refusal.path, refusal.body, "application/json");
    ASSERT_TRUE(result) << result.ErrorText();
    EXPECT_EQ(result->status, refusal.status) << result->body;
    // With exceptions turned off, a body that is not JSON becomes a discarded value; is_object()
    // is then false and the lookup of "error" is skipped.
    nlohmann::json error = nlohmann::json::parse(result->body, nullptr, false);
    EXPECT_TRUE(error.is_object() && error["error"].is_string()) << result->body;
    // Looks at every total, not only DZ, since a row such as BodyCodeDiffers could also have
    // credited AO.
    for (const auto& [code, points] : Totals()) {
        EXPECT_EQ(points, 0u) << code;
    }
}

// Row names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Uploads, RefusalTest, ::testing::ValuesIn(REFUSALS),
                         [](const auto& test) { return std::string(test.param.name); });

// Counterpart of the 1025-byte row above: together they pin the limit to the byte. It also shows
// that an extra field such as "pad" does not make a body invalid.
TEST_F(RankingServerTest, ABodyOfExactlyOneKiBIsAccepted) {
    Result result = Client().Put("/score/save/DZ/5", PaddedBody(1024), "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200) << result->body;
}

TEST_F(RankingServerTest, UnknownCountryIsNotFound) {
    Result result = Client().Get("/country/get/XX");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_TRUE(nlohmann::json::parse(result->body, nullptr, false).contains("error")) << result->body;
}

}  // namespace
}  // namespace RankingTest
