// The size an SVG is rasterised at, read from its root element without rasterising it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/sdl/SvgSize.h"

using namespace Engine;

namespace {

// One row of the table: the text handed to ReadSvgSize and the size it must give; nullopt means
// the function must return no size.
struct SizeCase {
    // Ends up in the test's name, so it has to be unique in the table and made of letters, digits
    // and underscores, as GoogleTest demands.
    const char* name;
    std::string text;
    std::optional<Vec2> size;
};

class SvgSizeTest : public ::testing::TestWithParam<SizeCase> {};

// The fatal check on has_value comes first: past it both sides hold a size or neither does, so the
// dereferences below are valid.
TEST_P(SvgSizeTest, ReadsTheRootElementOrDefersToTheLoader) {
    const auto size = ReadSvgSize(GetParam().text);
    ASSERT_EQ(size.has_value(), GetParam().size.has_value());
    if (size) {
        EXPECT_FLOAT_EQ(size->x, GetParam().size->x);
        EXPECT_FLOAT_EQ(size->y, GetParam().size->y);
    }
}

// Each side rounds up by itself: 10.2 by 3.5 gives 11 by 4. A lone width of 300 stays, and only
// the height comes from the view box, whose last number is 40. A unit other than px gives no size,
// even beside a usable view box.
const SizeCase kCases[] = {
    {"WidthAndHeight", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 10 10">)",
     Vec2{1080, 1920}},
    {"PixelUnitsAndSingleQuotes", "<svg width='220px' height = '120px'>", Vec2{220, 120}},
    {"FractionsRoundUp", R"(<svg width="10.2" height="3.5">)", Vec2{11, 4}},
    {"AfterDeclarationAndComment",
     "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
     "<!DOCTYPE svg>\n<svg\n  width=\"64\"\theight=\"32\">",
     Vec2{64, 32}},
    {"ViewBoxWhenBothMissing", R"(<svg viewBox="0 0 500, 800">)", Vec2{500, 800}},
    {"ViewBoxFillsTheMissingOne", R"(<svg width="300" viewBox="-5 -5 100 40">)", Vec2{300, 40}},
    {"StrokeWidthIsNotWidth", R"(<svg stroke-width="3" viewBox="0 0 7 9">)", Vec2{7, 9}},
    {"OtherUnits", R"(<svg width="10mm" height="20mm" viewBox="0 0 10 20">)", std::nullopt},
    {"Percentages", R"(<svg width="100%" height="100%" viewBox="0 0 10 20">)", std::nullopt},
    {"ZeroOrNegative", R"(<svg width="0" height="-4">)", std::nullopt},
    {"Garbage", R"(<svg width="wide" height="12">)", std::nullopt},
    {"NothingToGoBy", R"(<svg xmlns="http://www.w3.org/2000/svg">)", std::nullopt},
    {"BadViewBox", R"(<svg viewBox="0 0 10">)", std::nullopt},
    {"UnterminatedTag", R"(<svg width="10" height="10")", std::nullopt},
    {"UnterminatedValue", R"(<svg width="10 height="10">)", std::nullopt},
    {"NotAnSvg", R"(<svgx width="10" height="10">)", std::nullopt},
    {"Empty", "", std::nullopt},
};

// The lambda names each test after its row, so a failure shows as Cases/SvgSizeTest with the row's
// name instead of an index.
INSTANTIATE_TEST_SUITE_P(Cases, SvgSizeTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
