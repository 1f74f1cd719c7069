// Words one screen leaves for the next entry of another, driven by the
// scripted user through the real controller: what a screen hands over must
// reach its own road's screens and no later, unrelated entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "core/base/bytes.h"
#include "core/club/scouting.h"
#include "core/club/transferprices.h"
#include "core/query/fields.h"
#include "core/query/forwarders.h"
#include "core/query/people.h"
#include "core/query/playerscreens.h"
#include "core/records/frontstate.h"
#include "core/records/records.h"
#include "core/records/usertransfers.h"
#include "core/season/messages.h"
#include "core/season/messagetypes.h"
#include "game/match3d/kitpalette.h"
#include "game/screens/club/clubmain.h"
#include "game/screens/club/inbox.h"
#include "game/screens/country/vacancies.h"
#include "game/screens/engine/backbuffer.h"
#include "game/screens/engine/frontendloop.h"
#include "game/screens/engine/screentables.h"
#include "game/screens/squad/playerprofile.h"
#include "game/screens/squad/squadlist.h"
#include "game/screens/transfers/dealsheet.h"
#include "game/screens/transfers/scouting.h"
#include "game/screens/transfers/shortlistscreen.h"
#include "tests/fakes/world_lookups.h"
#include "tests/game/screens/user_club_fixture.h"

namespace {

using testenv::MenuUserDo;
using testenv::MenuUserWait;

testenv::SharedNewWorld g_handOverWorld;

constexpr int kShortlistNavRow = 14;  // "Shortlist" in the title bar's club list

class SquadHandOverTest : public UserClubScreenTest {
  protected:
    void SetUp() override {
        SetUpWorld(g_handOverWorld, testenv::kScreenWorldSeed);
        if (!ready()) return;
        Scout_ClearAll();
        ScoutViewFlag = 0;
        ShortlistScreen_Reset();
    }
    void TearDown() override {
        if (ready()) {
            if (recommended_ != 0) SetPlayerScoutRecommended(recommended_, 0);
            ScoutViewFlag = 0;
        }
        UserClubScreenTest::TearDown();
    }
    static void Click(int x, int y) {
        testenv::MenuUserClickItem([x, y](const MenuHotItem& item) { return ItemAt(item, x, y); });
    }
    uint16_t recommended_ = 0;
};

// The scouting screen hands the chosen region to the list screen; a
// title-bar row that leaves no screen (Quit, answered No) keeps it, and a
// player's profile opened from that list leads back to it, but the list
// entered later from a shortlist button is the user's shortlist again.
TEST_F(SquadHandOverTest, TheScoutViewLastsForItsOwnRoadOnly) {
    static int16_t fromScouting = -1, backFromProfile = -1, fromTitleBar = -1;
    static const void* navEntry = nullptr;
    // One recommended player of a region, so that its list has a name to
    // open.
    int16_t region = -1;
    for (int16_t r = 0; r < kScoutingRegions && recommended_ == 0; ++r) {
        for (uint16_t p = 2; p < PlayerCount && recommended_ == 0; ++p) {
            if (Scout_PlayerInRegion(p, r) == 0) continue;
            recommended_ = p;
            region = r;
        }
    }
    ASSERT_NE(recommended_, 0);
    SetPlayerScoutRecommended(recommended_, 1);
    MenuOption = kScreenScouting;
    testenv::MenuUserWaitFor(TableUp(ScoutingTable), 3000);
    Click(50, 97 + 34 * region);  // the region's button
    MenuUserWait(5);
    Click(399, 502);  // the region's players
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenShortlist);

    testenv::MenuUserWaitFor(TableUp(ShortlistTable), 3000);
    MenuUserDo([] { fromScouting = Shortlist_Title(); });
    testenv::MenuUserClickItem([](const MenuHotItem& item) { return item.popup != nullptr && item.x == 20; });
    MenuUserWait(15);
    testenv::MenuUserClickPopupRow(1);  // Quit
    MenuUserWait(30);
    testenv::MenuUserClickAt(500, 350);  // No
    MenuUserWait(20);
    MenuUserDo([] {
        EXPECT_EQ(Shortlist_Title(), 852)
            << "the Quit question answered No turned the scout view into the shortlist";
    });
    Click(20, 118);  // the first name
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenPlayerStats);
    testenv::MenuUserWaitFor(TableUp(PlayerStatsTable), 3000);
    Click(743, 559);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenShortlist);

    testenv::MenuUserWaitFor(TableUp(ShortlistTable), 3000);
    MenuUserDo([] { backFromProfile = Shortlist_Title(); });
    testenv::MenuUserClickItem(
        [](const MenuHotItem& item) { return item.popup != nullptr && item.x == 171; });
    MenuUserWait(15);
    MenuUserDo([] {
        const std::vector<MenuPopupRowView> rows = MenuViewPopupRows();
        if (rows.size() > size_t(kShortlistNavRow)) navEntry = rows[kShortlistNavRow].entry->text;
    });
    testenv::MenuUserClickPopupRow(kShortlistNavRow);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenShortlist);
    testenv::MenuUserWaitFor(TableUp(ShortlistTable), 3000);
    MenuUserDo([] { fromTitleBar = Shortlist_Title(); });
    Click(743, 559);
    DoMainMenuOption();

    // The scout view again, left from the scouted player's profile by the
    // title bar's shortlist entry.
    static int16_t fromProfileTitleBar = -1;
    MenuOption = kScreenScouting;
    testenv::MenuUserWaitFor(TableUp(ScoutingTable), 3000);
    Click(50, 97 + 34 * region);
    MenuUserWait(5);
    Click(399, 502);
    DoMainMenuOption();
    testenv::MenuUserWaitFor(TableUp(ShortlistTable), 3000);
    Click(20, 118);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenPlayerStats);
    testenv::MenuUserWaitFor(TableUp(PlayerStatsTable), 3000);
    testenv::MenuUserClickItem(
        [](const MenuHotItem& item) { return item.popup != nullptr && item.x == 171; });
    MenuUserWait(15);
    testenv::MenuUserClickPopupRow(kShortlistNavRow);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenShortlist);
    testenv::MenuUserWaitFor(TableUp(ShortlistTable), 3000);
    MenuUserDo([] { fromProfileTitleBar = Shortlist_Title(); });
    Click(743, 559);
    DoMainMenuOption();

    EXPECT_EQ(navEntry, MenuValue(423));
    EXPECT_EQ(fromProfileTitleBar, 423) << "left from the profile, the shortlist button shows the shortlist";
    EXPECT_EQ(fromScouting, 852);
    EXPECT_EQ(backFromProfile, 852) << "the profile's back icon returns to the scout view";
    EXPECT_EQ(fromTitleBar, 423) << "a shortlist button shows the shortlist";
    EXPECT_EQ(MenuOption, kScreenClubMain);
}

// Back icons that read a word an earlier road left.  The user goes on by
// the title bar (a new road) or by the day's messages; the back icon of the
// screen he reaches then goes home, not into the earlier road: the match
// marks after the coaching list, a club's squad after the clubs abroad,
// the profile that the day's contract talks end on, and a profile reached
// by no list of the new road after one a squad list opened.
TEST_F(SquadHandOverTest, ABackIconLeadsIntoNoEarlierRoad) {
    static int16_t afterMarks, afterSquad, afterTalks, afterProfile;
    afterMarks = afterSquad = afterTalks = afterProfile = -1;
    constexpr int kMatchMarksNavRow = 18, kSquadNavRow = 1;
    const auto titleBarClubList = [](int row) {
        testenv::MenuUserClickItem(
            [](const MenuHotItem& item) { return item.popup != nullptr && item.x == 171 && item.y < 40; });
        MenuUserWait(15);
        testenv::MenuUserClickPopupRow(row);
    };
    const auto backIcon = [] {
        MenuUserWait(5);
        testenv::MenuUserClickItem([](const MenuHotItem& item) { return item.value == 153 && item.y > 500; });
    };
    const auto drive = [](int16_t* into) {
        for (int round = 0; round < 4 && !WinCloseRequested(); ++round) {
            DoMainMenuOption();
            *into = MenuOption;
            if (MenuOption == kScreenClubMain) break;
        }
    };

    // The coaching list, then the match marks from the title bar.
    MenuOption = kScreenCoachingList;
    testenv::MenuUserWaitFor(TableUp(FrontEndScreenTable(kScreenCoachingList)), 3000);
    MenuUserWait(5);
    titleBarClubList(kMatchMarksNavRow);
    testenv::MenuUserWaitFor(TableUp(FrontEndScreenTable(kScreenMatchMarks)), 3000);
    backIcon();
    drive(&afterMarks);

    // A club abroad opened from the clubs abroad, then its squad again
    // from the title bar.
    int16_t abroad = -1;
    for (int16_t club = 0; club < kClubCount && abroad < 0; ++club)
        if (GetClubRep(club) > 0 && GetClubNation(club) != GetClubNation(user_)) abroad = club;
    ASSERT_GE(abroad, 0);
    SelectedClub = uint16_t(abroad);
    PreviousMenuOption = kScreenClubsByNation;  // as the clubs abroad open it
    MenuOption = kScreenSquadList;
    testenv::MenuUserWaitFor(TableUp(SquadListTable), 3000);
    MenuUserWait(5);
    titleBarClubList(kSquadNavRow);
    testenv::MenuUserWaitFor(TableUp(SquadListTable), 3000);
    backIcon();
    drive(&afterSquad);

    // A contract the day's messages open: broken off, the talks end on his
    // profile, whose back icon goes home (the shortlist was an old road's).
    const uint16_t player = testenv::PlainPlayerOf(user_, 4);
    ASSERT_NE(player, 0);
    ReturnMenuOption = kScreenShortlist;
    HVW_ClearHumanContracts();
    PendingHumanDeals[0] = player;
    MenuOption = kScreenDayMessages;
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenContractTalks);
    testenv::MenuUserWaitFor(TableUp(FrontEndScreenTable(kScreenContractTalks)), 3000);
    MenuUserWait(5);
    Click(60, 559);  // break off
    testenv::MenuUserWaitFor(TableUp(PlayerStatsTable), 3000);
    backIcon();
    drive(&afterTalks);
    HVW_ClearHumanContracts();

    // A player's profile opened from a club's squad list, left by the title
    // bar: a profile that the new road opens with no return named goes
    // home, not to that squad list.
    SelectedClub = uint16_t(DivisionClubLists[0][1][1]);
    MenuOption = kScreenSquadList;
    testenv::MenuUserWaitFor(TableUp(SquadListTable), 3000);
    MenuUserWait(5);
    testenv::MenuUserRightClickAt(50 + 307 / 2, 147 + 23 * 2 + 11);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenPlayerStats);
    testenv::MenuUserWaitFor(TableUp(PlayerStatsTable), 3000);
    MenuUserWait(5);
    titleBarClubList(kMatchMarksNavRow);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenMatchMarks);
    MenuOption = kScreenPlayerStats;
    testenv::MenuUserWaitFor(TableUp(PlayerStatsTable), 3000);
    backIcon();
    DoMainMenuOption();
    afterProfile = MenuOption;

    EXPECT_EQ(afterMarks, kScreenClubMain) << "the match marks went back to the coaching list";
    EXPECT_EQ(afterSquad, kScreenClubMain) << "the squad list went back to the clubs abroad";
    EXPECT_EQ(afterTalks, kScreenClubMain) << "the profile went back to an earlier road's list";
    EXPECT_EQ(afterProfile, kScreenClubMain) << "the profile went back to the squad list of the road left";
}

// The second team's list, left by its back icon for home: the day's
// contract talks, opened by the next Continue, end on a profile that fills
// its club's first-team shirts, not the second team's of the list's view.
TEST_F(SquadHandOverTest, ASquadListsViewEndsWithItsRoad) {
    static int firstShirts;
    firstShirts = -1;
    constexpr int kSecondListNavRow = 2;
    const uint16_t player = testenv::PlainPlayerOf(user_, 4);
    ASSERT_NE(player, 0);
    const auto wearersOfShirtOne = [user = user_] {
        int count = 0;
        for (uint16_t p = 1; p < PlayerCount; ++p)
            if (GetPlayerClub(p) == uint16_t(user) && GetPlayerShirt(p) == 1) ++count;
        return count;
    };
    MenuOption = kScreenClubMain;
    testenv::MenuUserWaitFor(TableUp(ClubMainTable), 3000);
    MenuUserWait(5);
    testenv::MenuUserClickItem(
        [](const MenuHotItem& item) { return item.popup != nullptr && item.x == 171 && item.y < 40; });
    MenuUserWait(15);
    testenv::MenuUserClickPopupRow(kSecondListNavRow);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenSquadListSecond);
    testenv::MenuUserWaitFor(TableUp(SquadListTable), 3000);
    MenuUserWait(5);
    Click(743, 559);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenClubMain);

    // Home, with nobody in the first team's shirt 1 and a contract waiting
    // for his answer: the Continue puts the talks before him.
    testenv::MenuUserWaitFor(TableUp(ClubMainTable), 3000);
    MenuUserWait(5);
    MenuUserDo([user = user_, player] {
        for (uint16_t p = 1; p < PlayerCount; ++p)
            if (GetPlayerClub(p) == uint16_t(user) && GetPlayerShirt(p) == 1) SetPlayerShirt(p, 0);
        HVW_ClearHumanContracts();
        PendingHumanDeals[0] = player;
    });
    testenv::MenuUserClickItem(
        [](const MenuHotItem& item) { return item.popup != nullptr && item.x == 399 && item.y == 559; });
    MenuUserWait(15);
    testenv::MenuUserClickPopupRow(0);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenContractTalks);
    testenv::MenuUserWaitFor(TableUp(FrontEndScreenTable(kScreenContractTalks)), 3000);
    MenuUserWait(5);
    Click(60, 559);  // break off
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenPlayerStats);
    testenv::MenuUserWaitFor(TableUp(PlayerStatsTable), 3000);
    MenuUserWait(5);
    MenuUserDo([wearersOfShirtOne] { firstShirts = wearersOfShirtOne(); });
    Click(743, 559);
    for (int round = 0; round < 4 && MenuOption != kScreenClubMain && !WinCloseRequested(); ++round)
        DoMainMenuOption();
    HVW_ClearHumanContracts();
    SquadListSecond = 0;

    EXPECT_EQ(firstShirts, 1) << "the profile filled the second team's shirts of the list left at home";
}

// The profile an offer ends on goes back where the offer came from, not to
// the list that opened the profile of an earlier road.  The tester's road:
// from the club screen another club's squad list, one of its players'
// profile and back, home by the title bar, then the inbox's scout tip bid
// for and withdrawn: the tipped player's profile goes back to the inbox.
// And the day's waiting deal that comes up when an offer made from a
// squad list's profile is withdrawn: its exchange player's profile, left
// for his training and back, goes home.
TEST_F(SquadHandOverTest, AProfileAnOfferEndsOnGoesBackWhereTheOfferCameFrom) {
    static int16_t afterTip, afterDaysDeal;
    static uint16_t tippedShown, daysExchange;
    static int16_t rowClub;
    afterTip = afterDaysDeal = rowClub = -1;
    tippedShown = daysExchange = 0;
    constexpr int kSquadRow = 2, kHomeNavRow = 0, kInboxNavRow = 13;
    const auto titleBarClubList = [](int row) {
        testenv::MenuUserClickItem(
            [](const MenuHotItem& item) { return item.popup != nullptr && item.x == 171 && item.y < 40; });
        MenuUserWait(15);
        testenv::MenuUserClickPopupRow(row);
    };
    const auto up = [](int16_t screen) {
        testenv::MenuUserWaitFor(TableUp(FrontEndScreenTable(screen)), 3000);
        MenuUserWait(5);
    };
    const auto actions = [](std::function<int()> row) {
        Click(60, 559);
        testenv::MenuUserWaitFor([] { return !MenuViewPopupRows().empty(); }, 200);
        MenuUserWait(3);
        testenv::MenuUserClickPopupRow(std::move(row));
    };
    // From the club screen, another club's squad list by a right click on
    // its row, and one of its players' profile by a right click.
    const auto clubsPlayer = [&] {
        MenuOption = kScreenClubMain;
        up(kScreenClubMain);
        MenuUserDo([user = user_] {
            int row = 0;
            const uint16_t* shown = ClubMainClubList() + ClubMainListTop();
            while (row + 1 < kClubMainShownRows && shown[row] == uint16_t(user)) ++row;
            rowClub = int16_t(shown[row]);
            testenv::MenuUserRightClickAt(60, 97 + row * 26 + 10);
        });
        DoMainMenuOption();
        ASSERT_EQ(MenuOption, kScreenSquadList);
        ASSERT_NE(rowClub, user_);
        up(kScreenSquadList);
        testenv::MenuUserRightClickAt(50 + 307 / 2, 147 + 23 * kSquadRow + 11);
        DoMainMenuOption();
        ASSERT_EQ(MenuOption, kScreenPlayerStats);
        up(kScreenPlayerStats);
    };
    for (int16_t slot = 0; slot < 4; ++slot) SetClubBid(user_, slot, 0, 0, 0);
    HVW_ClearRecentList();

    // The tip, for a player of a third club.
    const int16_t tipClub = int16_t(DivisionClubLists[0][1][6]);
    uint16_t tipped = 0;
    for (int skip = 4; skip < 40 && tipped == 0; ++skip) {
        const uint16_t q = testenv::PlainPlayerOf(tipClub, skip);
        if (q != 0 && HVW_ValuePlayerFull(q) != 0 && HVW_CheckUserBid(q) == 0) tipped = q;
    }
    ASSERT_NE(tipped, 0);
    for (MessageRecord& m : UserInbox) std::memset(m.bytes, 0xFF, sizeof m.bytes);
    MessageRecord& tip = UserInbox[0];
    recbits::StoreU32(tip.bytes + kMsgPlayerA, tipped);
    recbits::StoreU16(tip.bytes + kMsgType, uint16_t(kMsgScoutTip));
    recbits::StoreU16(tip.bytes + kMsgDay, uint16_t(HVW_GetCurrentDay()));
    tip.bytes[kMsgRead] = 0;
    tip.bytes[kMsgAnswered] = 0;
    const int16_t folder = InboxFolderOfType(kMsgScoutTip);

    ASSERT_NO_FATAL_FAILURE(clubsPlayer());
    Click(743, 559);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenSelectedClubSquad);
    DoMainMenuOption();
    up(kScreenSquadList);
    titleBarClubList(kHomeNavRow);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenClubMain);
    up(kScreenClubMain);
    titleBarClubList(kInboxNavRow);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenInbox);
    up(kScreenInbox);
    testenv::MenuUserClickAt(42 + 64, 113 + 30 * folder + 11);
    MenuUserWait(5);
    testenv::MenuUserClickAt(174 + 200, 128 + 10);
    MenuUserWait(5);
    Click(425, 430);  // Bid
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenDealSheet);
    up(kScreenDealSheet);
    Click(60, 559);  // Withdraw
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenPlayerStats);
    up(kScreenPlayerStats);
    MenuUserDo([] { tippedShown = uint16_t(SelectedPlayer); });
    Click(743, 559);
    DoMainMenuOption();
    afterTip = MenuOption;
    if (MenuOption == kScreenInbox) {
        up(kScreenInbox);
        Click(743, 559);
        DoMainMenuOption();
    }

    // A deal waiting for the user's answer: a player of another club of the
    // division bought with one of the user's own players in exchange.
    const int16_t seller = int16_t(DivisionClubLists[0][1][7]);
    const uint16_t wanted = testenv::PlainPlayerOf(seller, 4), offered = testenv::PlainPlayerOf(user_, 3);
    ASSERT_NE(wanted, 0);
    ASSERT_NE(offered, 0);
    PendingDeal_ClearAll();
    PendingDeal_Add(wanted, offered, 0, 0, 0, 1, uint16_t(seller), uint16_t(user_), 500000, 500000, 1);
    PendingDeal_TickAll();
    ASSERT_EQ(PendingDealReady(0), 1);
    ASSERT_NO_FATAL_FAILURE(clubsPlayer());
    actions([] { return 0; });  // Make Offer
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenDealSheet);
    up(kScreenDealSheet);
    Click(60, 559);  // Withdraw: the day's messages bring the waiting deal
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenDealSheet);
    up(kScreenDealSheet);
    MenuUserDo([] { daysExchange = CurrentDeal.exchange[0].player; });
    testenv::MenuUserClickItem([](const MenuHotItem& item) { return item.w == 300 && item.h == 22; });
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenPlayerStats);
    up(kScreenPlayerStats);
    actions([] {
        return int(std::find(ProfileActions, ProfileActions + ProfileActionCount, ProfileAction::Training) -
                   ProfileActions);
    });
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenPlayerCondition);
    up(kScreenPlayerCondition);
    Click(743, 559);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenPlayerStats);
    up(kScreenPlayerStats);
    Click(743, 559);
    DoMainMenuOption();
    afterDaysDeal = MenuOption;
    PendingDeal_ClearAll();

    EXPECT_EQ(tippedShown, tipped);
    EXPECT_EQ(afterTip, kScreenInbox) << "the tipped player's profile went back to screen " << afterTip;
    EXPECT_EQ(daysExchange, offered);
    EXPECT_EQ(afterDaysDeal, kScreenClubMain)
        << "the exchange player's profile went back to screen " << afterDaysDeal;
}

// The title bar's rows are about the club whose badge it shows.  A club
// picked in the club screen's list has its badge drawn there at once; a
// screen with no badge (the vacancies) gives the user's own squad, not the
// club last picked on an earlier road.
TEST_F(SquadHandOverTest, TheTitleBarShowsTheClubItsRowsAreAbout) {
    static int16_t picked, squadClub;
    static uint32_t badgePixel;
    picked = squadClub = -1;
    badgePixel = 0;
    constexpr int16_t kVacanciesText = 791, kFirstTeamText = 158;
    const auto titleBarList = [](int x, int16_t text) {
        testenv::MenuUserClickItem(
            [x](const MenuHotItem& item) { return item.popup != nullptr && item.x == x && item.y < 40; });
        MenuUserWait(15);
        testenv::MenuUserClickPopupRow([text] {
            const std::vector<MenuPopupRowView> rows = MenuViewPopupRows();
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i].entry->kind == POPUP_TEXT_ID &&
                    reinterpret_cast<intptr_t>(rows[i].entry->text) == text)
                    return int(i);
            return -1;
        });
    };
    const auto colourPixel = [](const KitColour& c) {
        return uint32_t(c.blue) << 16 | uint32_t(c.green) << 8 | c.red;
    };
    MenuOption = kScreenClubMain;
    testenv::MenuUserWaitFor(TableUp(FrontEndScreenTable(kScreenClubMain)), 3000);
    MenuUserWait(5);
    // A club of the list whose badge colour is not the one shown, picked
    // by its row.
    static int pickedRow;
    pickedRow = -1;
    MenuUserDo([colourPixel] {
        const uint32_t shown = GetBackBufferPixel(20, 44) & 0xFFFFFF;
        for (int row = 0; row < kClubMainShownRows && picked < 0; ++row) {
            const int16_t club = int16_t(ClubMainClubList()[ClubMainListTop() + row]);
            if (club >= 0 && club < 1200 && colourPixel(GetKitColour(GetClubColour2(club))) != shown) {
                picked = club;
                pickedRow = row;
            }
        }
    });
    testenv::MenuUserClickItem(
        [](const MenuHotItem& item) { return item.w == 196 && item.y == 97 + 26 * pickedRow; });
    MenuUserWait(20);
    MenuUserDo([] { badgePixel = GetBackBufferPixel(20, 44) & 0xFFFFFF; });
    titleBarList(322, kVacanciesText);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenVacancies);
    testenv::MenuUserWaitFor(TableUp(VacanciesTable), 3000);
    MenuUserWait(5);
    titleBarList(171, kFirstTeamText);
    DoMainMenuOption();
    ASSERT_EQ(MenuOption, kScreenSquadList);
    testenv::MenuUserWaitFor(TableUp(SquadListTable), 3000);
    MenuUserWait(5);
    MenuUserDo([] { squadClub = int16_t(SelectedClub); });
    Click(743, 559);
    for (int round = 0; round < 4 && MenuOption != kScreenClubMain && !WinCloseRequested(); ++round)
        DoMainMenuOption();

    ASSERT_GE(picked, 0);
    ASSERT_NE(picked, user_);
    EXPECT_EQ(badgePixel, colourPixel(GetKitColour(GetClubColour2(picked))))
        << "the title bar goes on showing the badge of the club before the one picked";
    EXPECT_EQ(squadClub, user_) << "the first team's row on a screen with no badge opened club " << squadClub;
}

// A player of another club opened from a screen that showed the user's
// club: the profile's title bar shows his club's badge, and its squad list
// is his club's.
TEST_F(SquadHandOverTest, AProfilesTitleBarIsThePlayersClub) {
    static int16_t badge, squadClub;
    badge = squadClub = -1;
    const int16_t other = int16_t(DivisionClubLists[0][1][4]);
    const uint16_t player = testenv::PlainPlayerOf(other, 3);
    ASSERT_NE(player, 0);
    SelectedClub = uint16_t(user_);
    SelectedPlayer = int16_t(player);
    ReturnMenuOption = kScreenClubMain;
    MenuOption = kScreenPlayerStats;
    testenv::MenuUserWaitFor(TableUp(PlayerStatsTable), 3000);
    MenuUserWait(5);
    MenuUserDo([] { badge = TitleClub; });
    testenv::MenuUserClickItem(
        [](const MenuHotItem& item) { return item.popup != nullptr && item.x == 171 && item.y < 40; });
    MenuUserWait(15);
    testenv::MenuUserClickPopupRow(1);  // the squad list
    testenv::MenuUserWaitFor(TableUp(SquadListTable), 3000);
    MenuUserWait(5);
    MenuUserDo([] { squadClub = int16_t(SelectedClub); });
    Click(743, 559);
    for (int round = 0; round < 4 && MenuOption != kScreenClubMain && !WinCloseRequested(); ++round)
        DoMainMenuOption();
    EXPECT_EQ(badge, other) << "the profile's title bar shows another club";
    EXPECT_EQ(squadClub, other);
}

}  // namespace
