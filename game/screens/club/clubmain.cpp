/*
 * Runs the club overview screen. On the left is a name-sorted list of the clubs in the viewed
 * country's division. In the centre are a league-place graph and a facts-or-bids section for the
 * picked club, and on the right a panel fades between division tables, scorer lists and next
 * league days. All state lives in file-level globals kept between frames and visits.
 * ScreenFunction runs on each walk of ClubMainTable: it calls EnterClubMain on first entry, then
 * rebuilds the club list, the season data and the screen texts in that order as their flags ask.
 * Handlers only raise those flags or set MenuOption and close, and an every-frame timer drives the
 * graph's hover readout and the panel's fade cycle.
 */
#include "game/screens/club/clubmain.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/base/random.h"
#include "core/club/transferprices.h"
#include "core/match/replay.h"
#include "core/query/clubscreens.h"
#include "core/query/competitionnames.h"
#include "core/query/datesandform.h"
#include "core/query/fields.h"
#include "core/query/fixturelookups.h"
#include "core/query/forwarders.h"
#include "core/query/layerstate.h"
#include "core/query/leagueoutlook.h"
#include "core/query/leagueplaces.h"
#include "core/query/people.h"
#include "core/query/userroles.h"
#include "core/records/blockfiles.h"
#include "core/records/frontstate.h"
#include "core/records/ranges.h"
#include "core/records/records.h"
#include "core/records/text.h"
#include "core/records/textids.h"
#include "core/season/calendar.h"
#include "core/season/fixtures.h"
#include "core/season/leagues.h"
#include "core/season/messages.h"
#include "core/season/seasonend.h"
#include "game/screens/club/positionscreen.h"
#include "game/screens/engine/frontendloop.h"
#include "game/screens/engine/gradients.h"
#include "game/screens/engine/menuboxes.h"
#include "game/screens/engine/menufonts.h"
#include "game/screens/engine/menurows.h"
#include "game/screens/engine/menusetup.h"
#include "game/screens/engine/painting.h"
#include "game/screens/matchday/matchday.h"

namespace {

// kEmpty marks a free slot in the club, player, fixture-slot, panel-kind and graph-place lists
// below, and a graph place of kEmpty ends the graph.
constexpr uint16_t kEmpty = kClubMainEmpty;
constexpr int kListSlots = kClubMainListSlots;
constexpr int kShownRows = kClubMainShownRows;
constexpr int kFacts = kClubMainFacts;
constexpr int kBidRows = kClubMainBidRows;
// The first kClubBidSlots of the kBidRows bid rows show the selected club's own bid slots; the
// rows after them show pending deals.
constexpr int kClubBidSlots = 4;
constexpr int kFixtureLines = kClubMainFixtureLines;
constexpr int kPanelSlots = kClubMainPanelSlots;
constexpr int kGraphEntries = 100;
constexpr int kRankedPlayers = 10;
constexpr int kNextDayFixtures = 12;
constexpr int kPanelRows = 24;
constexpr int kFactSize = 1000;
constexpr int kLineSize = 300;
// Text colour of the selected club's row in the list; kReserveLineColour colours reserve-league
// fixture lines.
constexpr int16_t kHighlighted = 8;
constexpr int16_t kReserveLineColour = 20;
// On this day EnterClubMain switches the Continue popup's first two entries to the next-season
// texts.
constexpr int kLastSeasonDay = 364;
// Past this day Run on stops with the season-over message unless SoakMode is set.
constexpr int kRunOnLastDay = 300;
// The panel stays at full strength for kFadeFrames frames, then fades kFadeStep per frame: 100
// down to 0 takes four frames, and 0 back up to 100 another four.
constexpr uint16_t kFadeFrames = 250;
constexpr int16_t kFadeStep = 25;

// Text ids of the screen.
constexpr int16_t kOneDayText = 1;
constexpr int16_t kRunOnText = 547;
constexpr int16_t kPlayMatchText = 552;
constexpr int16_t kNextSeasonText = 766;
constexpr int16_t kNextSeasonRunOnText = 765;
constexpr int16_t kSeasonOverText = 1161;
constexpr int16_t kTooFewPlayersText = 571;
// The mode button names the mode shown.
constexpr int16_t kFactsModeText = 1528;
constexpr int16_t kBidsModeText = 1895;

// Screen ids the handlers move on to.

// Day-loop flag bits the Continue entries change.
constexpr uint16_t kLoopBit0 = 0x01;
constexpr uint16_t kLoopBit1 = 0x02;
constexpr uint16_t kLoopBit6 = 0x40;
constexpr uint16_t kLoopBit7 = 0x80;

// ---- Screen state, kept between frames and visits ------------------------------

uint16_t g_clubList[kListSlots];
// g_clubList holds the division's clubs sorted by name, with kEmpty after the first g_clubCount;
// g_listTop is the list index shown in the top row.
int16_t g_clubCount = 0;
int16_t g_listTop = 0;
// Rebuilt from g_clubList and g_listTop by FillShownRows on every walk of the table.
uint16_t g_shownClubs[kShownRows];
int16_t g_rowColour[kShownRows];
// Each row keeps its own copy: club names share one text buffer.
char g_rowNameText[kShownRows][kClubNameLength + 1];
// The string menu items read through pointer arrays, so each text array here has a matching
// pointer array that EnterClubMain aims at it.
const char* g_rowNames[kShownRows];

// Raised by EnterClubMain and the handlers; ScreenFunction clears and acts on them in list,
// season, texts order.
bool g_rebuildList = false;
bool g_rebuildSeason = false;
bool g_rebuildTexts = false;
// 1 shows the facts lines, 0 the bid rows.
int16_t g_mode = 1;
int16_t g_modeText = kFactsModeText;

char g_fixtureText[kFixtureLines][kLineSize];
const char* g_fixturePtr[kFixtureLines];
int16_t g_fixtureColour[kFixtureLines];

char g_factText[kFacts][kFactSize];
const char* g_factPtr[kFacts];

// A player of 0 marks a row with nothing to show; PaintBidRow draws nothing for it and SetBidRow
// leaves its price empty.
uint32_t g_bidPlayer[kBidRows];
char g_bidPrice[kBidRows][kLineSize];
const char* g_bidPricePtr[kBidRows];

struct GraphEntry {
    int16_t opponentText;
    int16_t homeGoals;
    int16_t awayGoals;
    int16_t side;  // 102 home, 103 away
    uint16_t place;
};
// The selected club's past league games in fixture order; the first entry whose place is kEmpty
// ends the list.
GraphEntry g_graph[kGraphEntries];
struct GraphPoint {
    int16_t x, y;
};
// Screen positions of the graph points, worked out by PaintGraphBars and searched by GraphHover
// for the point under the cursor.
GraphPoint g_points[kGraphEntries];
int g_pointCount = 0;
bool g_hoverShown = false;
// Where the crosshair was last drawn, so a cursor that has not moved causes no repaint.
int16_t g_hoverX = -1, g_hoverY = -1;

// Panel kinds: 0 to 5 are a division's league table, 6 to 11 its scorers and assisters, 12 to 17
// its next league day, the division being kind % 6; kEmpty ends the sequence.
uint16_t g_panelSequence[kPanelSlots];
uint16_t g_currentKind = kEmpty;
uint16_t g_nextKind = kEmpty;
// Frames since the panel last became fully shown; the fade starts once this passes kFadeFrames.
uint32_t g_frameCounter = 0;
// Fade strength in percent, 0 to 100, applied to the panel's text and zone lines.
int16_t g_fadeLevel = 100;
int16_t g_fadeOut = 1;  // from the program's start, kept between visits
bool g_panelRedraw = false;
// Set by every walk of the table: the walk has put the empty box back.
bool g_panelRepaint = false;
// For each division, the fixture slots of its next league day, kEmpty after the last one found.
uint16_t g_nextDaySlots[kDivisionCount][kNextDayFixtures];
// The ten best scorers and assisters of each division, best first, built on entry by
// BuildScorerLists.
uint16_t g_topScorers[kDivisionCount][kRankedPlayers];
uint16_t g_topAssisters[kDivisionCount][kRankedPlayers];

// The panel as filled for its kind.
struct PanelRow {
    char text[64];
    int16_t numbers[2];                      // 0x8000 none
    int16_t homeText, versusText, awayText;  // 65535 none
};
PanelRow g_panelRows[kPanelRows];
int16_t g_panelHeadings[2] = {-1, -1};
char g_panelTitle[40];
struct ZoneLine {
    bool on;
    int16_t y;
};
// Lines under the promotion places, under the play-off places and above the relegation places, in
// that order.
ZoneLine g_zones[3];

int16_t g_titleClubText = -1;
// Text ids of the Continue popup's three entries; EnterClubMain swaps the first two on the last
// season day.
int16_t g_popupText[3] = {kOneDayText, kRunOnText, kPlayMatchText};
const char* g_divisionButtonText = "";
const char* g_divisionNames[kDivisionCount];

// New-mail icon descriptions: the envelope's frames, or a still blank.
constexpr int16_t kMailFrames[] = {25,  161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174,
                                   175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 0};
constexpr int16_t kNoMailFrames[] = {250, 1, 0};
const int16_t* g_mailIcon = kNoMailFrames;

int16_t Country() { return HVW_GetViewedCountry(); }
int16_t UserClub() { return HVW_GetMyClub(); }
int Today() { return SeasonCalendar.currentDay; }

// The user's fixture today (any kind but national-team days); -1 none.
int16_t UserFixtureToday() {
    // The club's next fixture slot only counts when its day is the current day, so a fixture later
    // in the season gives -1.
    const int16_t slot = HVW_FindClubNextFixtureSlot(UserClub());
    return slot >= 0 && FixtureDay(slot) == Today() ? slot : int16_t(-1);
}

// Switches number formatting to money for one call and restores the previous type afterwards; the
// amount is clamped into int32 first, so a larger sum shows as the limit.
const char* Money(int64_t amount) {
    const int32_t saved = CurrentNumberType;
    SetDrawParam(3, NUMBER_MONEY);
    const char* text = Number2Str(int32_t(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX)));
    SetDrawParam(3, saved);
    return text;
}

// Non-club numbers, kEmpty among them, give an empty name instead of a text lookup.
const char* ClubName(uint16_t club) {
    return IsClubNumber(club) ? GetText(HVW_ClubTextId(int16_t(club))) : "";
}

// True for a club of the viewed country that sits in the given division; BuildNextLeagueDay tests
// home clubs with it.
bool InViewedDivisionRow(int16_t club, int division) {
    return IsClubNumber(club) && GetClubNation(club) == uint16_t(Country()) &&
           GetClubDivision(club) == uint16_t(division);
}

// ---- Club list ---------------------------------------------------------------------

void BuildClubList() {
    // The whole list is reset so entries past the new count stay kEmpty after switching from a
    // larger division.
    std::fill(std::begin(g_clubList), std::end(g_clubList), kEmpty);
    const int16_t country = Country();
    // The count is clamped to the list size, and the copy only runs for a valid country and a
    // division in range, leaving an empty list otherwise.
    g_clubCount = std::clamp<int16_t>(HVW_GetClubsInDivision(ViewedDivision, country), 0, kListSlots);
    if (IsCountryNumber(country) && ViewedDivision >= 0 && ViewedDivision < kDivisionCount) {
        std::copy_n(DivisionClubLists[country][ViewedDivision], g_clubCount, g_clubList);
    }
    if (g_clubCount > 0) SelectedClub = g_clubList[0];
    // The name sort works on int16_t, so the list is copied across and back.
    int16_t sorted[kListSlots];
    for (int i = 0; i < kListSlots; ++i) sorted[i] = int16_t(g_clubList[i]);
    HVW_SortClubListByName(sorted, g_clubCount, 0);
    for (int i = 0; i < kListSlots; ++i) g_clubList[i] = uint16_t(sorted[i]);
    // Keeps the last page full: the top runs from 0 to g_clubCount - kShownRows, and stays 0 when
    // the division has fewer clubs than rows.
    g_listTop = std::clamp<int16_t>(g_listTop, 0, int16_t(std::max(0, g_clubCount - kShownRows)));
}

void FillShownRows() {
    for (int row = 0; row < kShownRows; ++row) {
        // Rows past the club count get kEmpty, which gives an empty name and no highlight.
        const int index = g_listTop + row;
        const uint16_t club = index < g_clubCount ? g_clubList[index] : kEmpty;
        g_shownClubs[row] = club;
        std::snprintf(g_rowNameText[row], sizeof g_rowNameText[row], "%s", ClubName(club));
        g_rowNames[row] = g_rowNameText[row];
        g_rowColour[row] = club != kEmpty && club == SelectedClub ? kHighlighted : 0;
    }
}

// ---- Season data (on entry) ---------------------------------------------------------

// Into a list of ten kept best first: the player passes every entry that is
// empty or has less; on equal counts the earlier (lower-numbered) stays above.
void InsertRanked(uint16_t* list, uint16_t player, uint16_t count, uint16_t (*countOf)(uint16_t)) {
    // Walks up from below the last place. Example: counts 9, 7, 7, 5, then empties, inserting a
    // count of 7: the empties and the 5 are passed, the second 7 is not, so the player lands at
    // index 3 and the 5 moves down.
    int place = kRankedPlayers;
    while (place > 0 && (list[place - 1] == kEmpty || countOf(list[place - 1]) < count)) --place;
    // A full list whose last entry has at least this count leaves the player out.
    if (place == kRankedPlayers) return;
    // Shifting from the bottom drops the tenth entry.
    for (int i = kRankedPlayers - 1; i > place; --i) list[i] = list[i - 1];
    list[place] = player;
}

void BuildScorerLists() {
    for (auto& list : g_topScorers) std::fill(std::begin(list), std::end(list), kEmpty);
    for (auto& list : g_topAssisters) std::fill(std::begin(list), std::end(list), kEmpty);
    const uint16_t country = uint16_t(Country());
    // Player 0 is never ranked; players with position 0, clubs outside the viewed country and
    // divisions out of range are left out.
    for (uint16_t player = 1; player < PlayerCount; ++player) {
        if (GetPlayerPosition(player) == 0) continue;
        const uint16_t club = GetPlayerClub(player);
        if (!IsClubNumber(club) || GetClubNation(int16_t(club)) != country) continue;
        const uint16_t division = GetClubDivision(int16_t(club));
        if (division >= kDivisionCount) continue;
        const uint16_t goals = GetPlayerGoals(player);
        // Only a player with at least one goal or assist enters a list, so a list can end early
        // with kEmpty.
        if (goals > 0) InsertRanked(g_topScorers[division], player, goals, GetPlayerGoals);
        const uint16_t assists = GetPlayerAssists(player);
        if (assists > 0) InsertRanked(g_topAssisters[division], player, assists, GetPlayerAssists);
    }
}

void BuildNextLeagueDay() {
    for (auto& slots : g_nextDaySlots) std::fill(std::begin(slots), std::end(slots), kEmpty);
    // Starts from the selected club's next fixture slot and walks back over earlier slots dated
    // today or later, so the search covers all of today's fixtures; with no next fixture it starts
    // at slot 0.
    int start = HVW_FindClubNextFixtureSlot(int16_t(SelectedClub));
    if (start < 0) {
        start = 0;
    } else {
        while (start > 0 && FixtureDay(start - 1) >= Today()) --start;
    }
    for (int k = 0; k < kDivisionCount; ++k) {
        // For each division, the first non-empty league fixture from there whose home club is in
        // that division sets the division's next league day.
        int first = start;
        while (first < kFixtureSlots && !IsFixtureEmpty(first) &&
               !(FixtureType(first) == kCompLeague && InViewedDivisionRow(FixtureHome(first), k))) {
            ++first;
        }
        if (first >= kFixtureSlots || IsFixtureEmpty(first)) continue;
        const uint16_t day = FixtureDay(first);
        int taken = 0;
        // Collects that day's league fixtures of the division, at most kNextDayFixtures, skipping
        // any with the same home and away club; the walk stops at the first slot of another day.
        for (int slot = first; slot < kFixtureSlots && FixtureDay(slot) == day && taken < kNextDayFixtures;
             ++slot) {
            if (FixtureType(slot) != kCompLeague || FixtureHome(slot) == FixtureAway(slot)) continue;
            if (!InViewedDivisionRow(FixtureHome(slot), k)) continue;
            g_nextDaySlots[k][taken++] = uint16_t(slot);
        }
    }
}

void BuildPanelSequence() {
    // Table and scorer kinds come only when the selected club has a previous fixture; next-day
    // kinds only when it has a next one and the division had fixtures found. Example: three
    // divisions, all found, give 0, 1, 2, 6, 7, 8, 12, 13, 14.
    std::fill(std::begin(g_panelSequence), std::end(g_panelSequence), kEmpty);
    const int16_t divisions = std::clamp<int16_t>(HVW_CountDivisions(Country()), 0, kDivisionCount);
    int count = 0;
    if (HVW_FindClubPrevFixture(int16_t(SelectedClub)) != -1) {
        for (int k = 0; k < divisions; ++k) g_panelSequence[count++] = uint16_t(k);
        for (int k = 0; k < divisions; ++k) g_panelSequence[count++] = uint16_t(6 + k);
    }
    if (HVW_FindClubNextFixtureSlot(int16_t(SelectedClub)) != -1) {
        for (int k = 0; k < divisions; ++k) {
            if (g_nextDaySlots[k][0] != kEmpty) g_panelSequence[count++] = uint16_t(12 + k);
        }
    }
    // The starting kind is a random filled entry; with none, count 0 becomes 1 and slot 0, left
    // kEmpty by the fill, is taken.
    g_currentKind = g_panelSequence[GameRandom() % std::max(count, 1)];
}

PopupEntry g_divisionPopup[kDivisionCount + 2];
int32_t PickDivision(PopupCallBlock* call);

void BuildDivisionPopup() {
    const int16_t divisions = std::clamp<int16_t>(HVW_CountDivisions(Country()), 0, kDivisionCount);
    // Entry 0 is the title, then one selectable string entry per division reading g_divisionNames,
    // then the end marker right after the last division.
    g_divisionPopup[0] = {POPUP_TITLE, 0, -1, -1, -1, -1, nullptr, MenuValue(-1), nullptr, nullptr};
    for (int k = 0; k < divisions; ++k) {
        const char* name = HVW_GetDivisionName(int16_t(k), Country());
        // A null division name is stored as an empty string so the popup entry has text to read.
        g_divisionNames[k] = name != nullptr ? name : "";
        g_divisionPopup[k + 1] = {POPUP_STRING_VARIABLE, POPUP_SELECTABLE, 0,      0, 0, 0, nullptr,
                                  &g_divisionNames[k],   PickDivision,     nullptr};
    }
    g_divisionPopup[divisions + 1] = {POPUP_END, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr};
}

void BuildSeasonData() {
    // BuildNextLeagueDay and BuildPanelSequence read SelectedClub as it stands on entry here; the
    // selection is reset to the list's first club only afterwards.
    BuildScorerLists();
    BuildNextLeagueDay();
    BuildPanelSequence();
    // Puts the selection on the first club of the sorted list.
    if (g_clubCount > 0) SelectedClub = g_clubList[0];
    BuildDivisionPopup();
}

// ---- Screen texts ---------------------------------------------------------------------

void BuildGraph() {
    // Walks fixtures in slot order and stops at the first empty slot or the first one dated today
    // or later, so only games already played enter.
    const int16_t club = int16_t(SelectedClub);
    int count = 0;
    for (int slot = 0; slot < kFixtureSlots && count < kGraphEntries && !IsFixtureEmpty(slot); ++slot) {
        if (FixtureDay(slot) >= Today()) break;
        if (FixtureType(slot) != kCompLeague || !IsFixtureOfClub(slot, club)) continue;
        const int16_t homePlace = HVW_GetFixtureHomePlace(int16_t(slot));
        const int16_t awayPlace = HVW_GetFixtureAwayPlace(int16_t(slot));
        // Games where neither side has a stored place are skipped.
        if (homePlace == 0 && awayPlace == 0) continue;
        const bool home = FixtureHome(slot) == club;
        // The score holds home goals in the low bits and away goals five bits higher, each taken
        // with kFixtureGoalsMask.
        const uint32_t score = FixtureScore(slot);
        g_graph[count++] = {HVW_ClubTextId(home ? FixtureAway(slot) : FixtureHome(slot)),
                            int16_t(score & kFixtureGoalsMask), int16_t((score >> 5) & kFixtureGoalsMask),
                            home ? kTextHome : kTextAway, uint16_t(home ? homePlace : awayPlace)};
    }
    // The last game's place is replaced by the club's current table position, so the line ends
    // where the table now stands.
    if (count > 0) g_graph[count - 1].place = uint16_t(HVW_GetClubTablePosition(club));
    // The rest get place kEmpty, which stops PaintGraphBars and keeps a previously picked club's
    // points off the graph.
    for (int i = count; i < kGraphEntries; ++i) g_graph[i] = {-1, 0, 0, 0, kEmpty};
}

// League, friendly and reserve-league games use fixed text ids; any other competition asks for its
// round text with the club's nation.
int16_t CompetitionText(int slot, int16_t club) {
    switch (FixtureType(slot)) {
        case kCompLeague:
            return 111;
        case kCompFriendly:
            return 169;
        case kCompReserveLeague:
            return 195;
        default: {
            int16_t round = -1, leg = -1;
            return HVW_GetCompRoundText(FixtureType(slot), &round, &leg, HVW_GetClubNation(club));
        }
    }
}

void FormatFixtureLine(int line, int slot, int16_t club) {
    uint8_t weekday = 0, dayOfMonth = 0, month = 0;
    int16_t year = 0;
    // The month comes back counted from 0, hence month + 1 in the printed date.
    HVW_DayNumberToFullDate(int16_t(FixtureDay(slot)), HVW_GetSeason(), &weekday, &dayOfMonth, &month, &year);
    const bool home = FixtureHome(slot) == club;
    const int16_t opponent = home ? FixtureAway(slot) : FixtureHome(slot);
    // A neutral-ground bit in the score wins over home or away.
    const int16_t where = (FixtureScore(slot) & kFixtureNeutralBit) != 0 ? kTextNeutral
                          : home                                         ? kTextHome
                                                                         : kTextAway;
    std::snprintf(g_fixtureText[line], kLineSize, "%s %d/%d %s %s(%s) %s",
                  GetText(int16_t(kTextFirstWeekday + weekday)), dayOfMonth, month + 1, GetText(kTextVersus),
                  GetText(HVW_ClubTextId(opponent)), GetText(where), GetText(CompetitionText(slot, club)));
    // Reserve-league lines get their own colour; others use colour 0.
    g_fixtureColour[line] = FixtureType(slot) == kCompReserveLeague ? kReserveLineColour : 0;
}

void BuildFixtureLines() {
    const int16_t club = int16_t(SelectedClub);
    // Every line is cleared first: a club with no fixtures left must not
    // show the previously picked club's.
    for (int line = 0; line < kFixtureLines; ++line) {
        g_fixtureText[line][0] = '\0';
        g_fixtureColour[line] = 0;
    }
    // A club with no next opponent keeps every line blank from the clear above.
    if (HVW_GetNextOpponent(club) == -1) return;
    const int16_t first = HVW_FindClubNextFixtureSlot(club);
    int line = 0;
    // Starts at the next fixture slot, or slot 0 when there is none, stops at the first empty slot
    // or when the lines are full, and leaves out national-team and under-21 games and other clubs'
    // games.
    for (int slot = std::max<int>(first, 0); slot < kFixtureSlots && line < kFixtureLines; ++slot) {
        if (IsFixtureEmpty(slot)) break;
        const int16_t type = FixtureType(slot);
        if (type == kCompNationalTeam || type == kCompNationalUnder21 || !IsFixtureOfClub(slot, club))
            continue;
        FormatFixtureLine(line++, slot, club);
    }
}

// A null or empty value prints only the label and its colon.
void SetLabelLine(int line, int16_t label, const char* value) {
    if (value == nullptr || value[0] == '\0') {
        std::snprintf(g_factText[line], kFactSize, "%s:", GetText(label));
    } else {
        std::snprintf(g_factText[line], kFactSize, "%s: %s", GetText(label), value);
    }
}

void BuildFacts() {
    const int16_t club = int16_t(SelectedClub);
    // The user's own club shows its balance with the wage budget in brackets; another club shows
    // its manager's short name, or the label alone when the manager is not a valid player.
    if (club == UserClub()) {
        char balance[NUMBER_TEXT_SIZE];
        // The balance is copied into a local before the second Money call, so both numbers are
        // held in their own storage when printed.
        std::snprintf(balance, sizeof balance, "%s", Money(HVW_GetClubBalance(club)));
        std::snprintf(g_factText[0], kFactSize, "%s: %s (%s)", GetText(253), balance,
                      Money(HVW_GetClubWageBudget(club)));
    } else {
        const uint16_t manager = HVW_GetClubManager(club);
        SetLabelLine(0, 30, IsValidPlayer(manager) ? HVW_GetPlayerShortName(manager) : "");
    }
    char ordinal[NUMBER_TEXT_SIZE];
    // Table positions count from 0, so 1 is added: position 0 prints as the first ordinal.
    OrdinalStr(ordinal, int16_t(HVW_GetClubTablePosition(club) + 1));
    SetLabelLine(1, 256, ordinal);
    SetLabelLine(2, 255, HVW_GetClubFormString(club));
    // The four stand capacities are summed in int32 and multiplied by 1000 before formatting: 10,
    // 8, 6 and 4 give 28000.
    const int32_t capacity = int32_t(HVW_GetClubStandCapacity0(club)) + HVW_GetClubStandCapacity1(club) +
                             HVW_GetClubStandCapacity2(club) + HVW_GetClubStandCapacity3(club);
    SetLabelLine(3, 1346, HVW_FormatThousands(capacity * 1000));
    SetLabelLine(4, 257, HVW_FormatThousands(HVW_GetClubAvgAttendance(club)));
    const uint16_t best = HVW_GetBestPerformer(club);
    // A best performer or top scorer of 0 leaves the label alone; a scorer is shown with his goal
    // count in brackets.
    SetLabelLine(5, 754, best != 0 ? HVW_GetPlayerShortName(best) : "");
    const uint16_t scorer = HVW_GetTopScorer(club);
    if (scorer != 0) {
        std::snprintf(g_factText[6], kFactSize, "%s: %s(%d)", GetText(880), HVW_GetPlayerShortName(scorer),
                      int(GetPlayerGoals(scorer)));
    } else {
        SetLabelLine(6, 880, "");
    }
}

void ClearBidRows() {
    for (int row = 0; row < kBidRows; ++row) {
        g_bidPlayer[row] = 0;
        g_bidPrice[row][0] = '\0';
    }
}

void SetBidRow(int row, uint32_t player, int64_t hundreds) {
    g_bidPlayer[row] = player;
    // A slot without a player shows no price.
    if (player == 0) {
        g_bidPrice[row][0] = '\0';
    } else {
        // Prices are kept in hundreds: 2500 formats as 250000.
        std::snprintf(g_bidPrice[row], kLineSize, "%s", Money(hundreds * 100));
    }
}

void BuildBids() {
    const int16_t club = int16_t(SelectedClub);
    for (int slot = 0; slot < kClubBidSlots; ++slot) {
        // A bid player of 0 or below counts as a free slot; the price is read as unsigned before
        // widening.
        const int16_t player = HVW_GetClubBidPlayer(club, int16_t(slot));
        SetBidRow(slot, player > 0 ? uint32_t(player) : 0,
                  int64_t(uint32_t(HVW_GetClubBidPrice(club, int16_t(slot)))));
    }
    for (int deal = 0; deal < kBidRows - kClubBidSlots; ++deal) {
        // Each pending deal's offer is read as a 32-bit value at byte 6 of its record and shown in
        // the rows after the club's own slots.
        const uint32_t offer = recbits::LoadU32(PendingDealTable[deal].bytes + 6);
        SetBidRow(kClubBidSlots + deal, PendingDealPlayer(deal), int64_t(offer));
    }
}

void BuildScreenTexts() {
    SetMenuTitleDate(11);
    g_titleClubText = HVW_ClubTextId(int16_t(SelectedClub));
    BuildGraph();
    BuildFixtureLines();
    const char* division = HVW_GetDivisionName(ViewedDivision, Country());
    g_divisionButtonText = division != nullptr ? division : "";
    // Fact lines and bid rows are both cleared before one mode fills its own, so the mode not
    // shown keeps nothing from an earlier club.
    for (auto& line : g_factText) line[0] = '\0';
    ClearBidRows();
    if (g_mode == 1) {
        BuildFacts();
        g_modeText = kFactsModeText;
    } else {
        BuildBids();
        g_modeText = kBidsModeText;
    }
    // The panel refills on the next frame, and the crosshair counts as gone because the table walk
    // redraws the graph without it.
    g_panelRedraw = true;
    g_hoverShown = false;
    PositionScreen_Reset();
}

void EnterClubMain() {
    // Each visit restarts the panel's show time at full strength; g_fadeOut is left as it was.
    g_frameCounter = 0;
    g_fadeLevel = 100;
    g_panelRedraw = true;
    g_listTop = 0;
    const int16_t user = UserClub();
    SelectedClub = uint16_t(user);
    // Home starts every road afresh: kept, an earlier road's recent screens
    // would lead a later back icon (the squad list that a refused match
    // opens, say) into it, and a vacancy or division pick, or a job offer
    // left on its club's screen, belongs to a road the user has left (the
    // offer waits for the next day's messages).
    ForgetTheRoad();
    // The viewed division is the user's own when his club belongs to the viewed country, and
    // division 0 otherwise.
    ViewedDivision = IsClubNumber(user) && HVW_GetClubNation(user) == Country()
                         ? HVW_FindClubInDivisionRows(user)
                         : int16_t(0);
    g_rebuildList = g_rebuildSeason = g_rebuildTexts = true;
    g_mode = 1;
    // The plays-today flag decides which Continue entries OpenContinuePopup makes selectable.
    if (UserFixtureToday() >= 0) {
        MatchDayFlags |= kDayLoopPlaysToday;
    } else {
        MatchDayFlags &= uint16_t(~kDayLoopPlaysToday);
    }
    // The mail icon uses the envelope frames only while the new-message flag is set.
    g_mailIcon = GetNewMessageFlag() != 0 ? kMailFrames : kNoMailFrames;
    const bool lastDay = Today() == kLastSeasonDay;
    g_popupText[0] = lastDay ? kNextSeasonText : kOneDayText;
    g_popupText[1] = lastDay ? kNextSeasonRunOnText : kRunOnText;
    g_popupText[2] = kPlayMatchText;
    // Aims the pointer arrays at their text buffers for the string items.
    for (int i = 0; i < kFixtureLines; ++i) g_fixturePtr[i] = g_fixtureText[i];
    for (int i = 0; i < kFacts; ++i) g_factPtr[i] = g_factText[i];
    for (int i = 0; i < kBidRows; ++i) g_bidPricePtr[i] = g_bidPrice[i];
}

// ---- Handlers ---------------------------------------------------------------------------

int32_t PickDivision(PopupCallBlock* call) {
    // The popup's row is taken as the division number; the entries follow the title in division
    // order.
    ViewedDivision = int16_t(call->row);
    g_rebuildList = g_rebuildTexts = true;
    return MENU_REDRAW;
}

int32_t NewMail(MenuHotItem*) {
    // Without new messages the icon does nothing.
    if (GetNewMessageFlag() == 0) return MENU_CONTINUE;
    MenuOption = kScreenInbox;
    return MENU_CLOSE;
}

int32_t PickClub(MenuHotItem* item) {
    // The row is clamped to the last shown row; an empty row does nothing.
    const uint16_t club = g_shownClubs[std::min<int>(item->row, kShownRows - 1)];
    if (club == kEmpty) return MENU_CONTINUE;
    SelectedClub = club;
    // When GetMenuButtons reports 2, the pick opens the club's squad list with this screen as the
    // way back; otherwise the club is shown here after a text rebuild.
    if (GetMenuButtons() == 2) {
        PreviousMenuOption = kScreenClubMain;
        MenuOption = kScreenSquadList;
        return MENU_CLOSE;
    }
    g_rebuildTexts = true;
    return MENU_REDRAW;
}

int32_t ScrollUp(MenuHotItem*) {
    // Same bounds as the clamp in BuildClubList: 0 up to g_clubCount - kShownRows.
    if (g_listTop > 0) --g_listTop;
    return MENU_REDRAW;
}

int32_t ScrollDown(MenuHotItem*) {
    if (g_listTop < g_clubCount - kShownRows) ++g_listTop;
    return MENU_REDRAW;
}

int32_t ToggleMode(MenuHotItem*) {
    // Rebuilding the texts fills the facts or the bid rows for the new mode.
    g_mode = g_mode == 1 ? 0 : 1;
    g_rebuildTexts = true;
    return MENU_REDRAW;
}

// ---- Painters -----------------------------------------------------------------------------

void WithColour(uint16_t colour, auto paint) {
    // Saves DrawColour, sets the colour for the painter and restores it afterwards.
    const uint16_t saved = DrawColour;
    SetDrawParam(2, colour);
    paint();
    SetDrawParam(2, saved);
}

// Both counts are at least 1, since the graph divides by them.
int16_t GraphClubs() { return std::max<int16_t>(HVW_GetClubsInDivision(ViewedDivision, Country()), 1); }
int16_t GraphGames() { return std::max<int16_t>(HVW_GetDivisionGamesPerTeam(Country(), ViewedDivision), 1); }

// The plot area inside the graph box; ticks, points and hover all use these bounds.
constexpr int kPlotX = 242, kPlotY = 117, kPlotW = 252, kPlotH = 143;

void NumberTick(int x, int y, int n, uint16_t justify) {
    char text[12];
    std::snprintf(text, sizeof text, "%d", n);
    DrawTextAddrAt(x, y, text, justify);
}

void PaintGraphFrame(int x, int y, int w, int h) {
    DrawGradientRect(x + 4, y + 4, w - 8, h - 8, 40, 40, 72, 40, 40, 72, 8, 8, 24, 8, 8, 24);
    const int clubs = GraphClubs(), games = GraphGames();
    SetFont(6);
    SetDrawParam(1, 0);
    WithColour(0xFFFF, [&] {
        DrawRelLine(kPlotX, kPlotY, 0, kPlotH);
        DrawRelLine(kPlotX, kPlotY + kPlotH, kPlotW, 0);
        for (int i = 0; i < clubs; ++i) {
            // With 20 clubs, tick i sits i * 143 / 20 pixels down, so tick 10 is at y 188; only
            // the first, middle ((clubs - 1) / 2) and last ticks get numbers.
            const int ty = kPlotY + i * kPlotH / clubs;
            DrawRelLine(kPlotX - 3, ty, 3, 0);
            if (i == 0 || i == (clubs - 1) / 2 || i == clubs - 1)
                NumberTick(kPlotX - 5, ty, i + 1, JUSTIFY_RIGHT_MIDDLE);
        }
        for (int j = 0; j < games; ++j) {
            const int tx = kPlotX + j * kPlotW / games;
            DrawRelLine(tx, kPlotY + kPlotH, 0, 3);
            if (j == 0 || j == (games - 1) / 2 || j == games - 1) {
                NumberTick(tx, kPlotY + kPlotH + 5, j + 1, JUSTIFY_CENTRE_TOP);
            }
        }
    });
}

// Rounds to nearest for positive inputs: 7 over 2 gives 4.
int RoundDiv(int numerator, int denominator) { return (numerator + denominator / 2) / denominator; }

void PaintGraphBars(int, int, int, int) {
    const int clubs = GraphClubs(), games = GraphGames();
    g_pointCount = 0;
    // Example: with 38 games and 20 clubs, game 10 at place 5 lands at x 242 + (2520 + 19) / 38 =
    // 308 and y 117 + (715 + 10) / 20 = 153.
    for (int i = 0; i < kGraphEntries && g_graph[i].place != kEmpty; ++i) {
        g_points[i] = {int16_t(kPlotX + RoundDiv(i * kPlotW, games)),
                       int16_t(kPlotY + RoundDiv(g_graph[i].place * kPlotH, clubs))};
        g_pointCount = i + 1;
    }
    // Neighbouring points are joined by a step: a bar at the first point's height across to the
    // second's x, then a bar at that x covering the height between them.
    for (int i = 0; i + 1 < g_pointCount; ++i) {
        const GraphPoint a = g_points[i], b = g_points[i + 1];
        const int top = std::min(a.y, b.y), height = std::abs(b.y - a.y);
        // Each step is drawn twice: colour 0x0000 shifted one pixel down and right, then 0xF800
        // unshifted on top.
        for (const auto& [colour, shift] : {std::pair<uint16_t, int>{0x0000, 1}, {0xF800, 0}}) {
            const int offset =
                shift;  // a plain local: lambdas may not capture structured bindings everywhere
            WithColour(colour, [&] {
                DrawSolidRect(a.x + offset, a.y + offset, b.x - a.x + 2, 2);
                DrawSolidRect(b.x + offset, top + offset, 2, height + 2);
            });
        }
    }
}

void RepaintGraph() {
    // Repeats the table's graph items in order, background, shade box, frame, title, line, so any
    // crosshair or tip is wiped.
    RestoreRectAligned(222, 97, 292, 183, JUSTIFY_LEFT_TOP);
    DrawBlackShade30Box(222, 97, 292, 183);
    PaintGraphFrame(222, 97, 292, 183);
    SetFont(8);
    SetDrawParam(1, 0);
    DrawTextNoAt(368, 99, 87, JUSTIFY_CENTRE_TOP);
    PaintGraphBars(0, 0, 0, 0);
}

void GraphHover() {
    const int mx = CursorX, my = CursorY;
    // The hover area is the plot inside its axes: from one pixel past kPlotX and kPlotY to one
    // short of their far edges.
    const bool inside = mx >= 243 && mx <= 493 && my >= 118 && my <= 259;
    if (!inside) {
        // Leaving the area repaints once to remove the crosshair.
        if (g_hoverShown) {
            RepaintGraph();
            g_hoverShown = false;
        }
        return;
    }
    if (g_hoverShown && mx == g_hoverX && my == g_hoverY) return;
    RepaintGraph();
    g_hoverShown = true;
    g_hoverX = int16_t(mx);
    g_hoverY = int16_t(my);
    WithColour(0xFFFF, [&] {
        DrawRelLine(kPlotX, my, mx - kPlotX, 0);
        DrawRelLine(mx, my, 0, kPlotY + kPlotH - my);
    });
    SetFont(6);
    // The place readout inverts the tick spacing: with 20 clubs a cursor at y 188 gives 71 * 20 /
    // 143 + 1 = 10.
    NumberTick(kPlotX - 5, my, (my - kPlotY) * GraphClubs() / kPlotH + 1, JUSTIFY_RIGHT_MIDDLE);
    for (int i = 0; i < g_pointCount; ++i) {
        // The first point within four pixels both ways gets a tip with score, opponent and side.
        if (std::abs(g_points[i].x - mx) > 4 || std::abs(g_points[i].y - my) > 4) continue;
        const GraphEntry& e = g_graph[i];
        char tip[160];
        std::snprintf(tip, sizeof tip, "%d-%d %s %s (%s)", e.homeGoals, e.awayGoals, GetText(kTextVersus),
                      GetText(e.opponentText), GetText(e.side));
        int16_t tw = 0, th = 0;
        GetTextSize(tip, &tw, &th);
        // The tip box sits 8 pixels right of the cursor but is pulled left so its right edge ends
        // at x 510 at most.
        const int bx = std::min(mx + 8, 510 - tw - 8);
        DoButton(bx, my - th - 6, tw + 8, th + 4);
        DrawTextAddrAt(bx + 4, my - th - 4, tip, JUSTIFY_LEFT_TOP);
        break;
    }
}

// ---- Rotating panel ------------------------------------------------------------------------

constexpr int kPanelX = 516, kPanelY = 97, kPanelW = 262, kPanelH = 442;
// Panel rows start at y 129 and step 15 pixels; the zone lines use the same spacing.
constexpr int kPanelRowsY = 129, kPanelRowStep = 15;

void ClearPanel() {
    // Numbers of 0x8000 and text ids of -1 mark empty cells that PaintPanel skips.
    for (PanelRow& row : g_panelRows) row = {"", {int16_t(0x8000), int16_t(0x8000)}, -1, -1, -1};
    g_panelHeadings[0] = g_panelHeadings[1] = -1;
    g_panelTitle[0] = '\0';
    for (ZoneLine& zone : g_zones) zone = {false, 0};
}

void FillDivisionTable(int k) {
    const int16_t country = Country();
    // Clubs past kPanelRows are not shown.
    const int clubs = std::clamp<int>(HVW_GetClubsInDivision(int16_t(k), country), 0, kPanelRows);
    g_panelHeadings[0] = 137;
    g_panelHeadings[1] = 143;
    for (int place = 0; place < clubs; ++place) {
        // Rows follow the league table's order; a non-club entry leaves its row blank.
        const int16_t club = LeagueTable[country][k][place];
        if (!IsClubNumber(club)) continue;
        int16_t played = 0, points = 0, shownPlace = 0;
        HVW_GetClubSeasonTotals(club, &played, &points, &shownPlace);
        std::snprintf(g_panelRows[place].text, sizeof g_panelRows[place].text, "%s",
                      ClubName(uint16_t(club)));
        g_panelRows[place].numbers[0] = played;
        g_panelRows[place].numbers[1] = points;
    }
    const int promoted = PromotionCount[country][k];
    const int playOff = PlayOffEntryTable[country][k].fromThisDivision;
    const int relegated = RelegationCount[country][k];
    // With 20 clubs, 2 promoted, 4 in the play-offs and 3 relegated, the lines fall at y 159, 219
    // and 384; a zone with a count of 0 stays off.
    g_zones[0] = {promoted > 0, int16_t(kPanelRowsY + kPanelRowStep * promoted)};
    g_zones[1] = {playOff > 0, int16_t(kPanelRowsY + kPanelRowStep * (promoted + playOff))};
    g_zones[2] = {relegated > 0, int16_t(kPanelRowsY + kPanelRowStep * (clubs - relegated))};
}

void FillRankedRows(int first, const uint16_t* list, uint16_t (*countOf)(uint16_t)) {
    for (int i = 0; i < kRankedPlayers; ++i) {
        const uint16_t player = list[i];
        if (player == kEmpty) continue;
        PanelRow& row = g_panelRows[first + i];
        std::snprintf(row.text, sizeof row.text, "%s (%s)", HVW_GetPlayerShortName(player),
                      ClubName(GetPlayerClub(player)));
        row.numbers[1] = int16_t(countOf(player));
    }
}

// Rows 0 and 11 are headings; scorers fill rows 1 to 10 and assisters rows 12 to 21, with only the
// second number column used.
void FillScorers(int k) {
    std::snprintf(g_panelRows[0].text, sizeof g_panelRows[0].text, "%s", GetText(1210));
    FillRankedRows(1, g_topScorers[k], GetPlayerGoals);
    std::snprintf(g_panelRows[11].text, sizeof g_panelRows[11].text, "%s", GetText(956));
    FillRankedRows(12, g_topAssisters[k], GetPlayerAssists);
}

void FillNextLeagueDay(int k) {
    g_panelHeadings[0] = 182;
    for (int i = 0; i < kNextDayFixtures; ++i) {
        const uint16_t slot = g_nextDaySlots[k][i];
        // The slot list ends at its first kEmpty.
        if (slot == kEmpty) break;
        g_panelRows[i].homeText = HVW_ClubTextId(FixtureHome(slot));
        g_panelRows[i].versusText = kTextVersus;
        g_panelRows[i].awayText = HVW_ClubTextId(FixtureAway(slot));
    }
}

void FillPanel() {
    ClearPanel();
    const uint16_t kind = g_currentKind;
    // An empty sequence (a club with neither past nor next fixtures): an
    // empty panel.
    if (kind > 17 || !IsCountryNumber(Country())) return;
    // The kind's division; the checks below pick the table, scorers or next day by range.
    const int k = kind % 6;
    const char* name = HVW_GetDivisionName(int16_t(k), Country());
    std::snprintf(g_panelTitle, sizeof g_panelTitle, "%s", name != nullptr ? name : "");
    if (kind < 6) {
        FillDivisionTable(k);
    } else if (kind < 12) {
        FillScorers(k);
    } else {
        FillNextLeagueDay(k);
    }
}

uint16_t FollowingKind() {
    // Counts filled slots, then returns the entry after the current kind, wrapping: in 0, 1, 6, 7
    // the kind after 7 is 0. No filled slot gives kEmpty; a current kind not in the list gives 0.
    int filled = 0;
    while (filled < kPanelSlots && g_panelSequence[filled] != kEmpty) ++filled;
    if (filled == 0) return kEmpty;
    for (int i = 0; i < filled; ++i) {
        if (g_panelSequence[i] != g_currentKind) continue;
        return i == filled - 1 ? g_panelSequence[0] : g_panelSequence[i + 1];
    }
    return 0;
}

void PaintPanel() {
    RestoreRectAligned(kPanelX, kPanelY, kPanelW, kPanelH, JUSTIFY_LEFT_TOP);
    DrawBlackShade30Box(kPanelX, kPanelY, kPanelW, kPanelH);
    // Draw parameter 7 holds the fade level while text is drawn and goes back to 100 before the
    // zone lines.
    SetDrawParam(7, g_fadeLevel);
    SetFont(8);
    SetDrawParam(1, 0);
    DrawTextAddrAt(kPanelX + kPanelW / 2, kPanelY + 6, g_panelTitle, JUSTIFY_CENTRE_TOP);
    SetFont(6);
    const int numberX[2] = {kPanelX + 214, kPanelX + 250};
    for (int i = 0; i < 2; ++i) {
        if (g_panelHeadings[i] < 0) continue;
        // The next-day heading is left-aligned at the panel's left; other headings sit
        // right-aligned over the number columns.
        const int hx = g_panelHeadings[i] == 182 ? kPanelX + 8 : numberX[i];
        DrawTextNoAt(hx, kPanelRowsY - 12, g_panelHeadings[i],
                     g_panelHeadings[i] == 182 ? JUSTIFY_LEFT_TOP : JUSTIFY_RIGHT_TOP);
    }
    for (int r = 0; r < kPanelRows; ++r) {
        const PanelRow& row = g_panelRows[r];
        const int ry = kPanelRowsY + r * kPanelRowStep + 2;
        if (row.text[0] != '\0') DrawTextAddrAt(kPanelX + 8, ry, row.text, JUSTIFY_LEFT_TOP);
        for (int i = 0; i < 2; ++i) {
            if (row.numbers[i] != int16_t(0x8000))
                NumberTick(numberX[i], ry, row.numbers[i], JUSTIFY_RIGHT_TOP);
        }
        if (row.homeText >= 0) {
            DrawTextNoAt(kPanelX + 118, ry, row.homeText, JUSTIFY_RIGHT_TOP);
            DrawTextNoAt(kPanelX + 131, ry, row.versusText, JUSTIFY_CENTRE_TOP);
            DrawTextNoAt(kPanelX + 144, ry, row.awayText, JUSTIFY_LEFT_TOP);
        }
    }
    SetDrawParam(7, 100);
    // Zone lines fade with the text: a fade level of 50 gives alpha 127.
    const int alpha = 255 * g_fadeLevel / 100;
    const int colours[3][3] = {{0, 200, 0}, {230, 200, 0}, {220, 0, 0}};
    for (int z = 0; z < 3; ++z) {
        if (!g_zones[z].on) continue;
        const auto& c = colours[z];
        DrawBlendedSpan(kPanelX + 4, g_zones[z].y, kPanelW - 8, c[0], c[1], c[2], alpha, c[0], c[1], c[2],
                        alpha);
    }
}

void StepRotatingPanel() {
    bool repaint = false;
    // Once the counter passes kFadeFrames each frame steps the fade. Fading out, reaching 0 makes
    // the next kind current and asks for a refill; fading in, reaching 100 restarts the counter.
    if (++g_frameCounter > kFadeFrames) {
        if (g_fadeOut != 0) {
            g_fadeLevel = int16_t(g_fadeLevel - kFadeStep);
            repaint = true;
            if (g_fadeLevel <= 0) {
                g_fadeLevel = 0;
                g_fadeOut = 0;
                g_currentKind = g_nextKind;
                g_panelRedraw = true;
            }
        } else if (g_fadeLevel < 100) {
            g_fadeLevel = int16_t(std::min<int>(g_fadeLevel + kFadeStep, 100));
            repaint = true;
            if (g_fadeLevel == 100) {
                g_fadeOut = 1;
                g_frameCounter = 0;
            }
        } else {
            // Shown in full without a fade pending (left mid-fade on an
            // earlier visit): fade out at the next turn.
            g_fadeOut = 1;
            g_frameCounter = 0;
        }
    }
    // A refill works out the kind that follows the current one, then fills the rows for the
    // current kind.
    if (g_panelRedraw) {
        g_panelRedraw = false;
        g_nextKind = FollowingKind();
        FillPanel();
        repaint = true;
    }
    // g_panelRepaint, set on each table walk, forces a paint even when nothing changed.
    if (repaint || g_panelRepaint) PaintPanel();
    g_panelRepaint = false;
}

void EveryFrame(int16_t) {
    GraphHover();
    StepRotatingPanel();
}
const MenuTimerRecord kEveryFrame = {1, 1, EveryFrame};

// Bid rows: the player's band and settings; a free slot draws nothing.
void PaintBidRow(int row, int x, int y) {
    const auto player = int32_t(g_bidPlayer[row]);
    if (player == 0) return;
    // Draws the player's band and settings icons; a row with player 0 returned above.
    DrawTeamSheetList(x, y, 196, 20, 5, player);
    DrawSettingIconsOf(player, 428, y + 3);
}
// MenuPaintRow gives the group's row; pending rows are offset by kClubBidSlots into the shared
// arrays.
void PaintFirstBids(int x, int y, int, int) { PaintBidRow(MenuPaintRow(), x, y); }
void PaintPendingBids(int x, int y, int, int) { PaintBidRow(kClubBidSlots + MenuPaintRow(), x, y); }

// One list row: colour from g_rowColour, name from g_rowNames, and the hot rect that calls
// PickClub.
const MenuItem kClubRow[] = {
    {MI_TEXT_COLOUR_VAR, 0, 0, 0, 2, g_rowColour, nullptr},
    {MI_STRING_VAR, 4, 13, 9, sizeof(const char*), g_rowNames, nullptr},
    {MI_HOT_RECT, 0, 0, 196, 26, nullptr, PickClub},
    kMenuEnd,
};

// Each line hangs from the y it is given: the first one starts just below
// the mode button and the mail icon, the fixtures' heading below the last.
const MenuItem kFactRow[] = {
    {MI_TEXT_COLOUR, 0, 0, 0, 0, MenuValue(0), nullptr},
    {MI_STRING_VAR, 0, 0, JUSTIFY_LEFT_TOP, sizeof(const char*), g_factPtr, nullptr},
    kMenuEnd,
};

// Fixture lines take their colour from g_fixtureColour, so reserve-league games stand out.
const MenuItem kFixtureRow[] = {
    {MI_TEXT_COLOUR_VAR, 0, 0, 0, 2, g_fixtureColour, nullptr},
    {MI_STRING_VAR, 0, 0, JUSTIFY_LEFT_TOP, sizeof(const char*), g_fixturePtr, nullptr},
    kMenuEnd,
};

// The player band is painted in font 6, then the price in font 8 at column 241.
const MenuItem kFirstBidRow[] = {
    {MI_FONT, 0, 0, 0, 0, MenuValue(6), nullptr},
    {MI_CUSTOM, 0, 0, 196, 20, MenuFunction(PaintFirstBids), nullptr},
    {MI_FONT, 0, 0, 0, 0, MenuValue(8), nullptr},
    {MI_TEXT_COLOUR, 0, 0, 0, 0, MenuValue(0), nullptr},
    {MI_STRING_VAR, 241, 10, JUSTIFY_LEFT_MIDDLE, sizeof(const char*), g_bidPricePtr, nullptr},
    kMenuEnd,
};
// Reads g_bidPricePtr from kClubBidSlots on, so the group's row 0 shows the first pending deal's
// price.
const MenuItem kPendingBidRow[] = {
    {MI_FONT, 0, 0, 0, 0, MenuValue(6), nullptr},
    {MI_CUSTOM, 0, 0, 196, 20, MenuFunction(PaintPendingBids), nullptr},
    {MI_FONT, 0, 0, 0, 0, MenuValue(8), nullptr},
    {MI_TEXT_COLOUR, 0, 0, 0, 0, MenuValue(0), nullptr},
    {MI_STRING_VAR, 241, 10, JUSTIFY_LEFT_MIDDLE, sizeof(const char*), g_bidPricePtr + kClubBidSlots,
     nullptr},
    kMenuEnd,
};

// The lower centre panel by mode: facts and the fixtures' heading, or the
// bid rows and the offers' heading.
const MenuItem kNoRows[] = {kMenuEnd};
// ScreenFunction points these at real row tables or kNoRows by mode, so the facts and first bid
// groups at y 308 never draw together.
const MenuItem* g_factRows = kFactRow;
const MenuItem* g_firstBidRows = kNoRows;
const MenuItem* g_pendingBidRows = kNoRows;
// Heading text ids; -1 shows nothing, and ScreenFunction sets one of the two by mode.
int16_t g_offersHeading = -1;
int16_t g_fixturesHeading = 157;

void OpenContinuePopup(PopupCallBlock* call);

// The title entry's callback sets which of the three entries can be picked each time the popup
// opens.
PopupEntry g_continuePopup[] = {
    {POPUP_TITLE, 0, -1, -1, -1, -1, nullptr, MenuValue(-1), nullptr, OpenContinuePopup},
    {POPUP_TEXT_ID_VARIABLE, POPUP_SELECTABLE, 0, 0, 0, 0, nullptr, &g_popupText[0], ClubMain_OneDay,
     nullptr},
    {POPUP_TEXT_ID_VARIABLE, POPUP_SELECTABLE, 0, 0, 0, 0, nullptr, &g_popupText[1], ClubMain_RunOn, nullptr},
    {POPUP_TEXT_ID_VARIABLE, 0, 0, 0, 0, 0, nullptr, &g_popupText[2], ClubMain_PlayMatch, nullptr},
    {POPUP_END, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr},
};

// One day and run on while the user's club does not play today; play the
// match only while it does.
void OpenContinuePopup(PopupCallBlock*) {
    // One day and Run on are selectable while the club does not play today; Play match only while
    // it does.
    const bool playsToday = (MatchDayFlags & kDayLoopPlaysToday) != 0;
    g_continuePopup[1].flags = playsToday ? 0 : POPUP_SELECTABLE;
    g_continuePopup[2].flags = playsToday ? 0 : POPUP_SELECTABLE;
    g_continuePopup[3].flags = playsToday ? POPUP_SELECTABLE : 0;
}

void ScreenFunction();

}  // namespace

// The MI_SCREEN entry of ClubMainTable calls this; it forwards to ScreenFunction.
void ClubInfoMenu() { ScreenFunction(); }

namespace {

void ScreenFunction() {
    if (IsMenuFirstEntry() == 1) EnterClubMain();
    if (g_rebuildList) {
        g_rebuildList = false;
        BuildClubList();
    }
    if (g_rebuildSeason) {
        g_rebuildSeason = false;
        BuildSeasonData();
    }
    if (g_rebuildTexts) {
        g_rebuildTexts = false;
        BuildScreenTexts();
    }
    // The shown rows, the panel repaint and the mode tables are set on every walk, whatever was
    // rebuilt.
    FillShownRows();
    g_panelRepaint = true;
    g_hoverShown = false;
    const bool facts = g_mode == 1;
    g_factRows = facts ? kFactRow : kNoRows;
    g_firstBidRows = facts ? kNoRows : kFirstBidRow;
    g_pendingBidRows = facts ? kNoRows : kPendingBidRow;
    // Offers heading in bid mode, fixtures heading in facts mode.
    g_offersHeading = facts ? int16_t(-1) : int16_t(942);
    g_fixturesHeading = facts ? int16_t(157) : int16_t(-1);
}

// The day loop starts from a clean day: no messages, no goal replays.
void StartDayLoop(int16_t mode) {
    // Clears day-loop bits 0, 6 and 7, sets bit 1, drops saved goal replays and moves on to the
    // continue screen; mode 0 is one day, 1 is run on.
    ContinueMode = mode;
    MatchDayFlags = uint16_t((MatchDayFlags & ~(kLoopBit0 | kLoopBit6 | kLoopBit7)) | kLoopBit1);
    DeleteGoalReplayFiles();
    SavedGoalCount = 0;
    MenuOption = kScreenContinueGame;
}

}  // namespace

int32_t ClubMain_OneDay(PopupCallBlock*) {
    // Waiting messages are shown first and close the screen.
    if (ShowWaitingDayMessages()) return MENU_CLOSE;
    MatchDay_ClearMessages();
    // While the user's club plays today, One day only redraws: the match has to be played.
    if (UserFixtureToday() >= 0) return MENU_REDRAW;
    StartDayLoop(0);
    return MENU_CLOSE;
}

int32_t ClubMain_RunOn(PopupCallBlock*) {
    if (ShowWaitingDayMessages()) return MENU_CLOSE;
    // A soak runs on into the next season by itself.
    if (Today() > kRunOnLastDay && SoakMode == 0) {
        ShowMessageBox(GetText(kSeasonOverText), 0);
        return MENU_REDRAW;
    }
    MatchDay_ClearMessages();
    // A match today keeps the day loop from starting, as in ClubMain_OneDay.
    if (UserFixtureToday() >= 0) return MENU_REDRAW;
    StartDayLoop(1);
    return MENU_CLOSE;
}

// Offered whenever the user's club plays today, late-season cup finals and
// play-offs included.
int32_t ClubMain_PlayMatch(PopupCallBlock*) {
    // What the day brought comes first, whether or not his side can then go
    // out: told why it cannot, he would go to the team selection with a
    // bid for one of his players left unseen.
    if (ShowWaitingDayMessages()) return MENU_CLOSE;
    const int16_t slot = UserFixtureToday();
    if (slot < 0) return MENU_REDRAW;
    const int16_t user = UserClub();
    // A reserve-league fixture checks and selects the second squad, kind 1.
    const int16_t kind = FixtureType(slot) == kCompReserveLeague ? 1 : 0;
    SquadListSecond = kind;
    // A check of 0 passes; 2 gives the too-few-players text and any other nonzero value the
    // players-unavailable text, then the user goes to the matching squad list.
    const int16_t check = HVW_CheckTeamForMatch(user, kind);
    if (check == 0) {
        // The captain and set-piece takers of the side that plays today.
        const int16_t selection =
            kind == 1 ? HVW_CheckCode120RoleChoices(user) : HVW_CheckClubRoleChoices(user);
        // -1 from the role check lets the match go ahead: continue screen in mode 2, bit 0
        // cleared, bit 1 set, goal replays dropped.
        if (selection == -1) {
            MenuOption = kScreenContinueGame;
            MatchDayFlags = uint16_t((MatchDayFlags & ~(kLoopBit0 | kLoopBit1)) | kLoopBit1);
            ContinueMode = 2;
            DeleteGoalReplayFiles();
            SavedGoalCount = 0;
        } else {
            // Any other result is a text id shown as a message before the team selection opens on
            // the user's club.
            ShowMessageBox(GetText(selection), 0);
            MenuOption = kScreenTeamSelect;
            SelectedClub = uint16_t(user);
        }
    } else {
        ShowMessageBox(GetText(check == 2 ? kTooFewPlayersText : kTextPlayersUnavailable), 0);
        MenuOption = kind == 1 ? kScreenSquadListSecond : kScreenSquadList;
        SelectedClub = uint16_t(user);
        if (kind == 1) SquadListSecond = 1;
    }
    // Every outcome clears day-loop bits 6 and 7 and the match-day messages.
    MatchDayFlags = uint16_t(MatchDayFlags & ~(kLoopBit6 | kLoopBit7));
    MatchDay_ClearMessages();
    return MENU_CLOSE;
}

// The three shaded boxes match the graph, lower centre and panel areas that RepaintGraph and
// PaintPanel restore and redraw.
const MenuItem ClubMainTable[] = {
    {MI_SCREEN, 0, 0, 0, 0, MenuFunction(ClubInfoMenu), nullptr},
    {MI_BACKGROUND, 0, 0, 0, 0, MenuValue(4), nullptr},
    {MI_GROUP, 0, 0, 1, 0, TitleBarTable, nullptr},
    {MI_SAVE_MARKER, 0, 0, 0, 0, nullptr, nullptr},
    {MI_CUSTOM, 222, 97, 292, 183, MenuFunction(DrawBlackShade30Box), nullptr},
    {MI_CUSTOM, 222, 286, 292, 253, MenuFunction(DrawBlackShade30Box), nullptr},
    {MI_CUSTOM, 516, 97, 262, 442, MenuFunction(DrawBlackShade30Box), nullptr},
    {MI_CUSTOM, 222, 97, 292, 183, MenuFunction(PaintGraphFrame), nullptr},
    {MI_FONT, 0, 0, 0, 0, MenuValue(1014), nullptr},
    {MI_TEXT_COLOUR, 0, 0, 0, 0, MenuValue(15), nullptr},
    {MI_TEXT_VAR, 60, 62, 9, 0, &g_titleClubText, nullptr},
    {MI_TEXT, 400, 62, 10, 0, MenuValue(700), nullptr},
    {MI_ICON_LOOP_VAR, 227, 288, 5, 0, &g_mailIcon, nullptr},
    {MI_HOT_RECT, 227, 288, 31, 20, nullptr, NewMail},
    {MI_FONT, 0, 0, 0, 0, MenuValue(8), nullptr},
    {MI_GROUP, 20, 97, kShownRows, 26, kClubRow, nullptr},
    {MI_HOT_RECT, 20, 559, 40, 14, nullptr, ScrollUp},
    {MI_HOT_RECT, 20, 573, 40, 14, nullptr, ScrollDown},
    {MI_TEXT_COLOUR, 0, 0, 0, 0, MenuValue(0), nullptr},
    {MI_TEXT, 368, 99, 6, 0, MenuValue(87), nullptr},
    {MI_CUSTOM, 222, 97, 292, 183, MenuFunction(PaintGraphBars), nullptr},
    {MI_BUTTON_TEXT_VAR, 298, 287, 140, 20, &g_modeText, ToggleMode},
    {MI_GROUP_VAR, 227, 308, kFacts, 20, &g_factRows, nullptr},
    {MI_GROUP_VAR, 227, 308, kClubBidSlots, 20, &g_firstBidRows, nullptr},
    {MI_GROUP_VAR, 227, 408, kBidRows - kClubBidSlots, 20, &g_pendingBidRows, nullptr},
    {MI_FONT, 0, 0, 0, 0, MenuValue(8), nullptr},
    {MI_TEXT_COLOUR, 0, 0, 0, 0, MenuValue(0), nullptr},
    {MI_TEXT_VAR, 368, 388, JUSTIFY_CENTRE_TOP, 0, &g_offersHeading, nullptr},
    {MI_TEXT_VAR, 368, 448, JUSTIFY_CENTRE_TOP, 0, &g_fixturesHeading, nullptr},
    {MI_GROUP, 227, 468, kFixtureLines, 20, kFixtureRow, nullptr},
    {MI_ANIMATION, 0, 0, 0, 0, &kEveryFrame, nullptr},
    {MI_BUTTON_STRING_VAR, 60, 559, 339, 28, &g_divisionButtonText, MenuHandler_Accept},
    {MI_POPUP, 0, 0, 0, 0, g_divisionPopup, nullptr},
    {MI_BUTTON_TEXT, 399, 559, 339, 28, MenuValue(75), MenuHandler_Accept},
    {MI_POPUP, 0, 0, 0, 0, g_continuePopup, nullptr},
    {MI_ICON, 20, 559, 5, 0, MenuValue(154), nullptr},
    kMenuEnd,
};

#undef kMenuEnd

// ---- Views ---------------------------------------------------------------------------------

const uint16_t* ClubMainClubList() { return g_clubList; }
// Read-only views of the built state; each indexed view gives "", 0, -1 or kEmpty for an index out
// of range.
int16_t ClubMainClubCount() { return g_clubCount; }
int16_t ClubMainListTop() { return g_listTop; }
int16_t ClubMainMode() { return g_mode; }
const char* ClubMainFactLine(int line) { return line >= 0 && line < kFacts ? g_factText[line] : ""; }
uint32_t ClubMainBidPlayer(int row) { return row >= 0 && row < kBidRows ? g_bidPlayer[row] : 0; }
const char* ClubMainBidPrice(int row) { return row >= 0 && row < kBidRows ? g_bidPrice[row] : ""; }
const char* ClubMainFixtureLine(int line) {
    return line >= 0 && line < kFixtureLines ? g_fixtureText[line] : "";
}
int16_t ClubMainContinueText(int entry) { return entry >= 0 && entry < 3 ? g_popupText[entry] : -1; }
const uint16_t* ClubMainPanelSequence() { return g_panelSequence; }
uint16_t ClubMainPanelKind() { return g_currentKind; }
uint16_t ClubMainGraphPlace(int entry) {
    return entry >= 0 && entry < kGraphEntries ? g_graph[entry].place : kEmpty;
}
