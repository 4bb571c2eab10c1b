// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/MainLayout.h"

namespace cardeon::shell {

namespace {

// What a coordinate is measured from: nothing, the outer width or height, the rows of the page
// fields, or the height of an edit field.
enum class Base
{
    Zero,
    Width,
    Height,
    Row1,
    Row2,
    Row3,
    EditHeight,
};

// A position or size in pixels as base plus offset: with an outer width of 800, w(-250) is 550.
struct Term
{
    Base base;
    int offset;
};

// The last two terms are sizes, not right and bottom edges.
struct Row
{
    std::string_view name;
    Term x, y, width, height;
};

constexpr Term at(int value) { return { Base::Zero, value }; }
constexpr Term w(int offset) { return { Base::Width, offset }; }
constexpr Term h(int offset) { return { Base::Height, offset }; }
constexpr Term row1(int offset) { return { Base::Row1, offset }; }
constexpr Term row2(int offset) { return { Base::Row2, offset }; }
constexpr Term row3(int offset) { return { Base::Row3, offset }; }
constexpr Term edit { Base::EditHeight, 0 };

// The placements come out in this order. The horizontal rules start at -10 and are 20 wider than
// the window, so they reach 10 pixels past both sides.
constexpr std::array rows {
    Row { "TitleLabel", at(150), at(20), at(135), at(22) },
    Row { "TitleCombo", at(150), at(44), w(-250), at(400) },
    Row { "SubTitleLabel", at(150), at(75), at(135), at(22) },
    Row { "SubTitleEdit", at(150), at(99), w(-250), edit },
    Row { "FirstLabel", at(150), row1(0), at(135), at(22) },
    Row { "FirstEdit", at(150), row1(24), w(-250), edit },
    Row { "SecondLabel", at(150), row2(0), at(135), at(22) },
    Row { "SecondEdit", at(150), row2(24), w(-250), edit },
    Row { "MemoLabel", at(150), row3(0), at(135), at(22) },
    Row { "MemoEdit", at(150), row3(24), w(-250), edit },
    Row { "TopRule", at(-10), at(-9), w(20), at(13) },
    Row { "BottomRule", at(-10), h(-79), w(20), at(13) },
    Row { "SideRule", at(130), at(-9), w(-215), h(19) },
    Row { "FlipCaption", at(15), at(20), at(98), at(22) },
    Row { "SpeakCaption", at(15), at(215), at(98), at(22) },
    Row { "LessonCaption", at(15), at(360), at(98), at(22) },
    Row { "PauseButton", at(15), at(240), at(48), at(48) },
    Row { "StopButton", at(15), at(290), at(48), at(48) },
    Row { "SpeakFirstButton", at(65), at(240), at(48), at(48) },
    Row { "SpeakSecondButton", at(65), at(290), at(48), at(48) },
    Row { "NextButton", at(65), at(45), at(48), at(48) },
    Row { "PrevButton", at(65), at(95), at(48), at(48) },
    Row { "RandomPageButton", at(65), at(145), at(48), at(48) },
    Row { "DisplayButton", at(15), at(145), at(48), at(48) },
    Row { "NormalLessonButton", at(15), at(385), at(48), at(48) },
    Row { "RandomLessonButton", at(65), at(385), at(48), at(48) },
    Row { "FirstPageButton", at(15), at(95), at(48), at(48) },
    Row { "LastPageButton", at(15), at(45), at(48), at(48) },
    Row { "MuteButton", w(-65), at(300), at(40), at(40) },
    Row { "IndicatorLamp", w(-55), at(25), at(20), at(20) },
    Row { "MasterTrackbar", w(-65), at(215), at(40), at(75) },
    Row { "WaveTrackbar", w(-65), at(95), at(40), at(75) },
    Row { "MasterCaption", w(-73), at(190), at(60), at(22) },
    Row { "WaveCaption", w(-73), at(70), at(60), at(22) },
};

// The quantities the terms refer to. Each quotient truncates on its own, as the edit height
// depends on the separately truncated rows.
struct Bases
{
    int width, height, row1, row2, row3, editHeight;

    explicit Bases(QSize outer)
        : width(outer.width())
        , height(outer.height())
    {
        // For an outer height of 600, fields is 435, the rows start at 183, 292 and 401, and the
        // edit height is 78.
        const int fields = height - 165;
        row1 = fields / 4 + 75;
        row2 = fields / 2 + 75;
        // Multiplies before dividing to lose less: 3 * 435 / 4 is 326, while three times the
        // truncated quarter would be 324.
        row3 = (3 * fields) / 4 + 75;
        // An edit starts 24 below its row, so subtracting 31 leaves 7 pixels before the next row:
        // at height 600 FirstEdit spans 207 to 285 and SecondLabel starts at 292. At an outer
        // height of 289 the result is 0, and clearly lower windows make it negative, so usable
        // fields need a taller window.
        editHeight = row2 - row1 - 31;
    }

    int value(Term term) const
    {
        switch (term.base) {
        case Base::Zero:
            return term.offset;
        case Base::Width:
            return width + term.offset;
        case Base::Height:
            return height + term.offset;
        case Base::Row1:
            return row1 + term.offset;
        case Base::Row2:
            return row2 + term.offset;
        case Base::Row3:
            return row3 + term.offset;
        case Base::EditHeight:
            return editHeight + term.offset;
        }
        // Reached only by a value outside the enumeration, which then counts as Zero.
        return term.offset;
    }
};

} // namespace

// Depends on nothing but the size, so it can be called again for each new size. The names view
// string literals and stay valid after the vector is gone.
std::vector<ControlPlacement> mainLayout(QSize outer)
{
    const Bases bases(outer);
    std::vector<ControlPlacement> placements;
    placements.reserve(rows.size());
    for (const Row &row : rows) {
        placements.push_back({ row.name,
            QRect(bases.value(row.x), bases.value(row.y), bases.value(row.width), bases.value(row.height)) });
    }
    return placements;
}

// These are right edges, not widths: at 1000 wide the parts measure 200, 200 and 600. The edges
// ascend only while the window is wider than 400.
std::array<int, 3> statusPartEdges(QSize outer) { return { 200, 400, outer.width() }; }

// Flush with the right edge, at x 720 for a width of 800. The 80 by 50 size has to match the fixed
// size of MouthView, and the top at 370 leaves 30 pixels below MuteButton, which ends at 340.
QRect mouthArea(QSize outer) { return { outer.width() - 80, 370, 80, 50 }; }

} // namespace cardeon::shell
