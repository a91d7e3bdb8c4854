// Checks of the pictures the windows show: the title, the splash, the button faces, the
// viewer's pages, the icon, the sponsor banners and the high-score craft. They are drawn over
// by the program's own buttons and labels, so the places those cover must stay clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "resources/pictures.h"

namespace {

// Pixel checks on the picture lists that the windows draw, with each list found by name and each
// pixel read as a 0x00RRGGBB word. Image wraps one picture of a list. Its Where scans an inclusive
// Rect against a pixel test and returns a Box with the matches' bounds and count, and Share and
// MeanLuma divide a count or a sum by that Rect's area. The tests use these to check sizes, colour
// shares and centring, and to make sure the places covered by buttons and labels hold no bright
// pixels. Rect edges are inclusive, so {0, 0, 2, 2} covers 3 x 3 = 9 pixels.
struct Rect {
    int left, top, right, bottom;  // inclusive
};

// The edges start past any real pixel so that the first match's min and max take its own
// coordinates. With count 0 the edges mean nothing. Middle counts pixel edges: left 10, right 19
// gives 15.0, which compares directly with Width() / 2.0.
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int count = 0;
    double Middle() const { return (left + right + 1) / 2.0; }
    double MiddleRow() const { return (top + bottom + 1) / 2.0; }
    int Width() const { return right - left + 1; }
};

// Image n (from 0) of a list.
class Image {
public:
    // The list is looked up once here, and n is not checked. Exists tells whether image n is
    // there, and every test asserts it before reading pixels.
    Image(const char* list, int n) : list_(resources::FindPictures(list)), n_(n) {}

    bool Exists() const { return list_.Image(n_) != nullptr; }
    int Width() const { return list_.width; }
    int Height() const { return list_.height; }
    // Pixels are row-major, so (3, 2) in a 91-wide face is word 2 * 91 + 3 = 185. The size_t cast
    // keeps the product out of int, and nothing checks bounds, so callers keep x and y inside the
    // picture.
    std::uint32_t At(int x, int y) const {
        return list_.Image(n_)[static_cast<std::size_t>(y) * list_.width + x];
    }
    static int Red(std::uint32_t p) { return (p >> 16) & 0xFF; }
    static int Green(std::uint32_t p) { return (p >> 8) & 0xFF; }
    static int Blue(std::uint32_t p) { return p & 0xFF; }
    // Rec. 601 luma weights, so white gives 255 and black gives 0. Yellow and Dark are fixed
    // thresholds on these channels.
    static double Luma(std::uint32_t p) { return 0.299 * Red(p) + 0.587 * Green(p) + 0.114 * Blue(p); }
    static bool Yellow(std::uint32_t p) { return Red(p) > 200 && Green(p) > 140 && Blue(p) < 130; }
    static bool Dark(std::uint32_t p) { return Luma(p) < 70; }

    template <class Test>
    Box Where(const Test& test, Rect r) const {
        Box box;
        for (int y = r.top; y <= r.bottom; ++y) {
            for (int x = r.left; x <= r.right; ++x) {
                if (!test(At(x, y))) continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y),
                       box.count + 1};
            }
        }
        return box;
    }
    template <class Test>
    double Share(const Test& test, Rect r) const {
        // The area is taken in double to avoid integer division. {0, 2, 467, 8} is 468 * 7 = 3276
        // pixels, so a share above 0.95 needs more than 3112 matches.
        const double area = (r.right - r.left + 1.0) * (r.bottom - r.top + 1.0);
        return Where(test, r).count / area;
    }
    double MeanLuma(Rect r) const {
        double sum = 0;
        for (int y = r.top; y <= r.bottom; ++y) {
            for (int x = r.left; x <= r.right; ++x) sum += Luma(At(x, y));
        }
        return sum / ((r.right - r.left + 1.0) * (r.bottom - r.top + 1.0));
    }
    Rect All() const { return {0, 0, Width() - 1, Height() - 1}; }

private:
    resources::PictureList list_;
    int n_;
};

// Bright marks text and headings, while Lit marks anything above near-black.
auto Bright = [](std::uint32_t p) { return Image::Luma(p) > 160; };
auto Lit = [](std::uint32_t p) { return Image::Luma(p) > 40; };

TEST(WindowPictures, HaveTheSizesAndCountsTheWindowsAskFor) {
    const struct {
        const char* name;
        int width, height, count;
    } lists[] = {
        {"title", 470, 285, 1},        {"splash", 320, 200, 1},
        {"pages", 320, 200, 5},        {"icon", 32, 32, 1},
        {"sponsors", 468, 60, 3},      {"scores_ship", 97, 95, 1},
        {"face_StartGame", 91, 17, 1}, {"face_HighScores", 91, 17, 1},
        {"face_Options", 91, 17, 1},   {"face_Information", 91, 17, 1},
        {"face_About", 91, 17, 1},     {"face_Help", 91, 17, 1},
        {"face_Exit", 91, 17, 1},      {"face_Ok", 91, 17, 1},
        {"face_Prev", 91, 17, 1},      {"face_Next", 91, 17, 1},
    };
    for (const auto& shape : lists) {
        SCOPED_TRACE(shape.name);
        const resources::PictureList list = resources::FindPictures(shape.name);
        // An ASSERT inside the loop ends the whole test, so one missing list skips the checks on
        // the lists after it.
        ASSERT_NE(list.pixels, nullptr);
        EXPECT_EQ(list.width, shape.width);
        EXPECT_EQ(list.height, shape.height);
        EXPECT_EQ(list.count, shape.count);
        // The pixels are read as one block of width * height * count words, e.g. pages is 320 *
        // 200 * 5 = 320000, and each must have a zero top byte.
        const std::size_t size = static_cast<std::size_t>(list.width) * list.height * list.count;
        EXPECT_TRUE(std::all_of(list.pixels, list.pixels + size, [](std::uint32_t p) { return p >> 24 == 0; }))
            << "bits above 0x00RRGGBB";
    }
}

// A face is centred on its button, which may be narrower than the face: the button's inside
// (its width less a two-pixel frame either side) is all that shows.
TEST(ButtonFaces, AreYellowWithDarkLetteringCentredInWhatTheNarrowestButtonShows) {
    const struct {
        const char* name;
        int shown;  // face columns the narrowest button using it shows
    } faces[] = {
        {"face_StartGame", 91}, {"face_HighScores", 91}, {"face_Options", 91}, {"face_Information", 91},
        {"face_About", 91},     {"face_Exit", 91},       {"face_Help", 63},    {"face_Ok", 27},
        {"face_Prev", 27},      {"face_Next", 27},
    };
    for (const auto& face : faces) {
        SCOPED_TRACE(face.name);
        const Image image(face.name, 0);
        ASSERT_TRUE(image.Exists());
        EXPECT_GT(image.Share(Image::Yellow, image.All()), 0.6) << "a yellow field";
        const Box ink = image.Where(Image::Dark, image.All());
        ASSERT_GE(ink.count, 12) << "no lettering";
        // Width() / 2.0 is 45.5 for a 91-wide face, and Middle is measured on the same edge scale.
        EXPECT_NEAR(ink.Middle(), image.Width() / 2.0, 1.5) << "not centred across";
        EXPECT_NEAR(ink.MiddleRow(), image.Height() / 2.0, 2.0) << "not centred down";
        // For face_Ok, shown 27 gives first = (91 - 27) / 2 = 32. The lettering must then lie in
        // columns 33 to 57, one pixel inside the shown columns on the left and two on the right.
        const int first = (image.Width() - face.shown) / 2;
        EXPECT_GE(ink.left, first + 1) << "cut off by the button";
        EXPECT_LE(ink.right, first + face.shown - 2) << "cut off by the button";
        // The bevel round the edge is yellow, never dark like the lettering.
        EXPECT_GT(ink.top, 0);
        EXPECT_LT(ink.bottom, image.Height() - 1);
    }
}

// The paging faces point the way they page: the tip of each chevron is its middle row.
TEST(ButtonFaces, PointBackwardAndForward) {
    for (const bool back : {true, false}) {
        SCOPED_TRACE(back ? "face_Prev" : "face_Next");
        const Image face(back ? "face_Prev" : "face_Next", 0);
        ASSERT_TRUE(face.Exists());
        const Box ink = face.Where(Image::Dark, face.All());
        ASSERT_GT(ink.count, 0);
        // The middle row is truncated: ink rows 4 to 12 give (4 + 12 + 1) / 2 = 8.5, so row 8.
        // Columns 0 to 90 span the whole face. The chevron's tip must reach the ink's outer edge,
        // while its top row stays at least two columns back.
        const Box tipRow =
            face.Where(Image::Dark, {0, static_cast<int>(ink.MiddleRow()), 90, static_cast<int>(ink.MiddleRow())});
        const Box topRow = face.Where(Image::Dark, {0, ink.top, 90, ink.top});
        if (back) {
            EXPECT_EQ(tipRow.left, ink.left);
            EXPECT_GE(topRow.left, ink.left + 2);
        } else {
            EXPECT_EQ(tipRow.right, ink.right);
            EXPECT_LE(topRow.right, ink.right - 2);
        }
    }
}

// The viewer's three buttons stand over the page from x 284, y 125.
constexpr Rect PageButtons{281, 122, 319, 199};

TEST(ViewerPages, HaveAWhiteHeadingOverAPurpleRuleOnBlackWithTheButtonCornerClear) {
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(testing::Message() << "page " << n);
        const Image page("pages", n);
        ASSERT_TRUE(page.Exists());
        const Box heading = page.Where(Bright, {0, 0, 319, 25});
        EXPECT_GT(heading.count, 150) << "a heading at the top";
        EXPECT_NEAR(heading.Middle(), 160, 12);
        int purple = 0;
        // Row 28 is checked across columns 100 to 219, which is 120 pixels, and more than 110 must
        // be purple. Each true comparison adds 1 to the count.
        for (int x = 100; x < 220; ++x) {
            const std::uint32_t p = page.At(x, 28);
            purple += Image::Blue(p) > Image::Green(p) + 40 && Image::Red(p) > Image::Green(p) + 20;
        }
        EXPECT_GT(purple, 110) << "a purple rule under the heading";
        EXPECT_LT(page.MeanLuma({0, 32, 319, 199}), 60) << "a dark page";
        // The readable area stops at x 280, so it does not overlap PageButtons.
        EXPECT_GT(page.Share(Bright, {0, 32, 280, 199}), 0.03) << "something to read";
        EXPECT_EQ(page.Where(Bright, PageButtons).count, 0) << "text under the buttons";
    }
}

TEST(Title, HasItsNameInBlackOnAYellowBandAndTheButtonColumnOnBlack) {
    const Image title("title", 0);
    ASSERT_TRUE(title.Exists());
    // The box shows only 468 x 275 of it, and the menu buttons fill x 354 to 449, y 71 to 230.
    EXPECT_GT(title.Share(Image::Yellow, {0, 2, 467, 8}), 0.95) << "a yellow band across the top";
    // 234 is the middle of the 468-wide part the box shows.
    const Box name = title.Where(Image::Dark, {0, 0, 469, 50});
    EXPECT_GT(name.count, 1500) << "the name in black letters";
    EXPECT_GE(name.left, 4);
    EXPECT_LE(name.right, 463) << "the name runs out of the box";
    EXPECT_NEAR(name.Middle(), 234, 6);
    // The column is 96 x 160 = 15360 pixels, so fewer than about 154 may be lit.
    EXPECT_LT(title.Share(Lit, {354, 71, 449, 230}), 0.01) << "the button column stands on black";
    EXPECT_GT(title.Share(Lit, {0, 60, 345, 274}), 0.25) << "the ship beside the buttons";
    EXPECT_LT(title.Share(Image::Yellow, {0, 60, 467, 274}), 0.02) << "black below the band";
}

TEST(Splash, KeepsTheLabelsPlacesDarkUnderItsYellowBand) {
    const Image splash("splash", 0);
    ASSERT_TRUE(splash.Exists());
    EXPECT_GT(splash.Share(Image::Yellow, {0, 2, 319, 6}), 0.95);
    const Box name = splash.Where(Image::Dark, {0, 0, 319, 38});
    EXPECT_GT(name.count, 500);
    EXPECT_NEAR(name.Middle(), 160, 5);
    // "v2.0" at 12, 61 and, in the same place, "Loading. . ." or the OK button at 258, 145.
    for (const Rect label : {Rect{12, 61, 32, 74}, Rect{258, 145, 307, 164}}) {
        SCOPED_TRACE(testing::Message() << "label at " << label.left << ", " << label.top);
        // Both the mean and the Bright count are checked, so a few light pixels can't hide inside
        // an otherwise dark mean.
        EXPECT_LT(splash.MeanLuma(label), 12);
        EXPECT_EQ(splash.Where(Bright, label).count, 0);
    }
    EXPECT_GT(splash.Share(Lit, {40, 50, 250, 175}), 0.2) << "the ship";
    EXPECT_GT(splash.Where(Bright, {0, 182, 319, 199}).count, 100) << "the credit line along the bottom";
}

TEST(Icon, IsTheShipOnADiscWithTheCornersLeftBlack) {
    const Image icon("icon", 0);
    ASSERT_TRUE(icon.Exists());
    // Each corner is 3 x 3, and a mean luma below 5 leaves them effectively black.
    for (const Rect corner : {Rect{0, 0, 2, 2}, Rect{29, 0, 31, 2}, Rect{0, 29, 2, 31}, Rect{29, 29, 31, 31}}) {
        EXPECT_LT(icon.MeanLuma(corner), 5);
    }
    EXPECT_GT(icon.Share(Lit, {10, 4, 21, 27}), 0.5) << "the ship down the middle";
}

TEST(Sponsors, AreColourfulLegibleBannersThatAllDiffer) {
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(testing::Message() << "banner " << n);
        const Image banner("sponsors", n);
        ASSERT_TRUE(banner.Exists());
        // The spread between the strongest and weakest channel measures colour: any grey has
        // spread 0, and pure red has 255.
        const auto colourful = [](std::uint32_t p) {
            return std::max({Image::Red(p), Image::Green(p), Image::Blue(p)}) -
                       std::min({Image::Red(p), Image::Green(p), Image::Blue(p)}) >
                   50;
        };
        EXPECT_GT(banner.Share(colourful, banner.All()), 0.4);
        // Light lettering outlined in dark: both show in quantity.
        EXPECT_GT(banner.Share([](std::uint32_t p) { return Image::Luma(p) > 200; }, banner.All()), 0.04);
        EXPECT_GT(banner.Share(Image::Dark, banner.All()), 0.04);
        // Each banner is compared only with the earlier ones, so every pair is checked once. Fewer
        // than a quarter of the 28080 pixels, which is 7020, may be identical.
        for (int other = 0; other < n; ++other) {
            const Image earlier("sponsors", other);
            int same = 0;
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 468; ++x) same += banner.At(x, y) == earlier.At(x, y);
            }
            EXPECT_LT(same, 468 * 60 / 4) << "like banner " << other;
        }
    }
}

TEST(ScoresShip, IsACraftOnBlack) {
    const Image ship("scores_ship", 0);
    ASSERT_TRUE(ship.Exists());
    EXPECT_GT(ship.Share(Lit, {20, 20, 76, 74}), 0.3) << "a craft in the middle";
    // The two means are the top nine rows and the bottom nine rows, and their sum must stay under
    // 30.
    EXPECT_LT(ship.MeanLuma({0, 0, 96, 8}) + ship.MeanLuma({0, 86, 96, 94}), 30) << "on black";
}

}  // namespace
