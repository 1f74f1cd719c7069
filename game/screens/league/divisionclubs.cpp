/*
 * Shows the viewed country's clubs of one division in two columns plus one button per division,
 * and turns a click on a club row into a jump to the club information screen. DivisionClubsMenu
 * runs as the screen function. On each run it calls FillDivisionColumns, which rebuilds
 * DivisionLeftClubs/DivisionRightClubs and the per-row name copies that kClubRow's string items
 * read. It also picks one of the prebuilt button layouts by the country's division count.
 * PickDivision only changes ViewedDivision, so the next fill reads the new division. OpenClub
 * writes the selection words the club information screen reads.
 */
#include "game/screens/league/divisionclubs.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/query/clubscreens.h"
#include "core/query/fields.h"
#include "core/query/layerstate.h"
#include "core/query/people.h"
#include "core/records/frontstate.h"
#include "core/records/records.h"
#include "core/season/leagues.h"
#include "game/screens/club/clubinfo.h"
#include "game/screens/engine/frontendloop.h"

// Set to 1 on the screen's first entry and cleared by DivisionClubs_ForgetTheChoice.
int16_t ClubChoiceMode = 0;
int16_t ClubChoiceFlag = 0;
// Club numbers shown per row; a row with no club holds kEmpty.
uint16_t DivisionLeftClubs[kDivisionColumnClubs];
uint16_t DivisionRightClubs[kDivisionColumnClubs];

namespace {

// Marks an unused column row; CopyClubName shows it as an empty string and OpenClub ignores it.
constexpr uint16_t kEmpty = 0xFFFF;
constexpr int kButtons = kDivisionCount;
// Colour value given to the button of the division being viewed; the other buttons get 0.
constexpr int16_t kHighlighted = 8;

const char* g_leftNames[kDivisionColumnClubs];
const char* g_rightNames[kDivisionColumnClubs];
// Each row keeps its own copy: the query hands every club's name out in one
// shared buffer, so rows pointing at it all showed the last name asked for.
char g_leftText[kDivisionColumnClubs][40];
// Each text is cut to 39 characters plus its terminator by CopyClubName.
char g_rightText[kDivisionColumnClubs][40];
const char* g_divisionNames[kButtons];
int16_t g_buttonColour[kButtons];

// Copies the club's name into the row's own buffer, or an empty string for kEmpty, and returns
// that buffer so it can be stored as the row's pointer.
const char* CopyClubName(uint16_t club, char (&into)[40]) {
    std::snprintf(into, sizeof into, "%s", club == kEmpty ? "" : HVW_GetClubName(int16_t(club)));
    return into;
}

// A click on an empty row keeps the menu running. Otherwise it records the club as selected,
// raises both pick flags, hands the pick over and switches the menu option to the club information
// screen before closing this one.
int32_t OpenClub(uint16_t club) {
    if (club == kEmpty) return MENU_CONTINUE;
    SelectedClub = club;
    ClubInfoPickedFlag = 1;
    ClubListPickedFlag = 1;
    HandClubPicksOver(int16_t(club));
    FrontEndViewWord = 0;
    MenuOption = kScreenClubInfo;
    return MENU_CLOSE;
}
// The hot item's row indexes the column array directly, so rows line up with the order
// FillDivisionColumns stored.
int32_t PickLeft(MenuHotItem* item) { return OpenClub(DivisionLeftClubs[item->row]); }
int32_t PickRight(MenuHotItem* item) { return OpenClub(DivisionRightClubs[item->row]); }

// The row argument is the division index, passed as a constant by each DIVISION_BUTTON lambda.
int32_t PickDivision(int16_t row) {
    ViewedDivision = row;
    return MENU_REDRAW;
}

// Each button is two items: a colour item reading g_buttonColour[k], then the button, whose
// captureless lambda calls PickDivision with the literal k.
#define DIVISION_BUTTON(k, x, w)                                                               \
    {MI_TEXT_COLOUR_VAR, 0, 0, 0, 0, &g_buttonColour[k], nullptr}, {                           \
        8206, x, 559, w, 28, &g_divisionNames[k], [](MenuHotItem*) { return PickDivision(k); } \
    }
const MenuItem kButtonsOf1[] = {DIVISION_BUTTON(0, 325, 150), kMenuEnd};
const MenuItem kButtonsOf2[] = {DIVISION_BUTTON(0, 170, 150), DIVISION_BUTTON(1, 480, 150), kMenuEnd};
const MenuItem kButtonsOf3[] = {DIVISION_BUTTON(0, 170, 150), DIVISION_BUTTON(1, 325, 150),
                                DIVISION_BUTTON(2, 480, 150), kMenuEnd};
const MenuItem kButtonsOf4[] = {DIVISION_BUTTON(0, 92, 150), DIVISION_BUTTON(1, 247, 150),
                                DIVISION_BUTTON(2, 402, 150), DIVISION_BUTTON(3, 557, 150), kMenuEnd};
const MenuItem kButtonsOf5[] = {DIVISION_BUTTON(0, 15, 150),  DIVISION_BUTTON(1, 170, 150),
                                DIVISION_BUTTON(2, 325, 150), DIVISION_BUTTON(3, 480, 150),
                                DIVISION_BUTTON(4, 635, 150), kMenuEnd};
// Six in one row, clear of the club list.
const MenuItem kButtonsOf6[] = {DIVISION_BUTTON(0, 20, 120),
                                DIVISION_BUTTON(1, 148, 120),
                                DIVISION_BUTTON(2, 276, 120),
                                DIVISION_BUTTON(3, 404, 120),
                                DIVISION_BUTTON(4, 532, 120),
                                DIVISION_BUTTON(5, 660, 120),
                                kMenuEnd};
const MenuItem kNoButtons[] = {kMenuEnd};
// Indexed by the number of divisions, so entry 0 is the empty layout and entry n holds n buttons.
const MenuItem* const kButtonLayouts[kButtons + 1] = {kNoButtons,  kButtonsOf1, kButtonsOf2, kButtonsOf3,
                                                      kButtonsOf4, kButtonsOf5, kButtonsOf6};
// Points at the layout chosen by DivisionClubsMenu; the table's MI_GROUP_VAR item follows this
// pointer.
const MenuItem* g_buttons = kNoButtons;

// One row of the list: a name and a hot rectangle for each column, the left hot area covering x
// 40..400 and the right one 400..760.
const MenuItem kClubRow[] = {
    {MI_STRING_VAR, 220, 19, 10, sizeof(const char*), g_leftNames, nullptr},
    {MI_HOT_RECT, 40, 0, 360, 38, nullptr, PickLeft},
    {MI_STRING_VAR, 580, 19, 10, sizeof(const char*), g_rightNames, nullptr},
    {MI_HOT_RECT, 400, 0, 360, 38, nullptr, PickRight},
    kMenuEnd,
};

#undef DIVISION_BUTTON

}  // namespace

void DivisionClubs_ForgetTheChoice() {
    ClubChoiceMode = 0;
    ClubChoiceFlag = 0;
    ClubListPickedFlag = 0;
}

// Returns the query's club count clamped to 24, not the number of clubs the scan actually found.
int16_t FillDivisionColumns() {
    const int16_t country = HVW_GetViewedCountry();
    const int16_t count =
        std::min<int16_t>(HVW_GetClubsInDivision(ViewedDivision, country), int16_t(2 * kDivisionColumnClubs));
    // Both columns are reset first, so rows left over from a larger division never keep an old
    // club.
    std::fill(std::begin(DivisionLeftClubs), std::end(DivisionLeftClubs), kEmpty);
    std::fill(std::begin(DivisionRightClubs), std::end(DivisionRightClubs), kEmpty);
    // Example: 23 clubs gives leftCount 11, so the first 11 matching clubs fill left rows 0..10
    // and the next 12 fill right rows 0..11.
    const int leftCount = count / 2;
    int taken = 0;
    // Clubs are taken in club-number order. The scan stops as soon as count clubs are placed, so
    // no column index can pass its last row.
    for (int16_t club = 0; club < kClubCount && taken < count; ++club) {
        if (GetClubDivision(club) != uint16_t(ViewedDivision) || GetClubNation(club) != uint16_t(country) ||
            GetClubRep(club) == 0) {
            continue;
        }
        if (taken < leftCount) {
            DivisionLeftClubs[taken] = uint16_t(club);
        } else {
            DivisionRightClubs[taken - leftCount] = uint16_t(club);
        }
        ++taken;
    }
    // The left column holds the smaller half: its last row stays empty when
    // the count is odd, so the right column's extra club shows below it.
    for (int row = 0; row < kDivisionColumnClubs; ++row) {
        g_leftNames[row] = CopyClubName(DivisionLeftClubs[row], g_leftText[row]);
        g_rightNames[row] = CopyClubName(DivisionRightClubs[row], g_rightText[row]);
    }
    return count;
}

// Out-of-range rows answer null rather than reading past the name arrays.
const char* DivisionClubsRowName(bool right, int row) {
    if (row < 0 || row >= kDivisionColumnClubs) return nullptr;
    return right ? g_rightNames[row] : g_leftNames[row];
}

// Runs as the screen function and rebuilds the columns, row count, button layout and button
// colours on each call.
void DivisionClubsMenu() {
    // Only the first entry resets the viewed division to 0. Later runs keep whatever PickDivision
    // chose.
    if (IsMenuFirstEntry() == 1) {
        ViewedDivision = 0;
        ClubChoiceMode = 1;
        ClubChoiceFlag = 1;
        SetMenuTitleDate(6);
    }
    const int16_t country = HVW_GetViewedCountry();
    const int16_t count = FillDivisionColumns();
    // Rows are the count halved and rounded up, so 23 clubs need 12 rows, the right column's
    // length.
    const int16_t rows = int16_t((count + 1) / 2);
    SetMenuListRows(rows);
    const int16_t divisions = HVW_CountDivisions(country);
    // The division count is clamped to 0..kButtons so it always indexes kButtonLayouts.
    g_buttons = kButtonLayouts[std::clamp<int16_t>(divisions, 0, kButtons)];
    for (int16_t k = 0; k < kButtons; ++k) {
        const char* name = HVW_GetDivisionName(k, country);
        // A division without a name shows an empty string, so the button's text pointer is never
        // null.
        g_divisionNames[k] = name != nullptr ? name : "";
        g_buttonColour[k] = k == ViewedDivision ? kHighlighted : 0;
    }
}

const MenuItem DivisionClubsTable[] = {
    {MI_SCREEN, 0, 0, 0, 0, MenuFunction(DivisionClubsMenu), nullptr},
    {MI_BACKGROUND, 0, 0, 0, 0, MenuValue(4), nullptr},
    {MI_GROUP, 0, 0, 1, 0, TitleBarTable, nullptr},
    {MI_SAVE_MARKER, 0, 0, 0, 0, nullptr, nullptr},
    {MI_FONT, 0, 0, 0, 0, MenuValue(1010), nullptr},
    {MI_TEXT, 400, 62, 10, 0, MenuValue(728), nullptr},
    {MI_FONT, 0, 0, 0, 0, MenuValue(8), nullptr},
    {MI_GROUP, 0, 100, 0, 36, kClubRow, nullptr},
    {MI_GROUP_VAR, 0, 0, 1, 0, &g_buttons, nullptr},
    {MI_TEXT_COLOUR, 0, 0, 0, 0, MenuValue(0), nullptr},
    kMenuEnd,
};
