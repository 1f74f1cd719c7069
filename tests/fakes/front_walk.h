// A walk of the front end by a seeded random user: from the club screen of
// a running game (the front end running, the scripted user of menu_user.h
// attached) it clicks what the screen on show offers (buttons, rows, pop-up
// rows, the title bar, back icons, right clicks), read from the engine's
// test views, plays days with Continue, and now and then saves the game on
// the save screen and loads it again from the start screen.
//
// Every expectation comes from the walk's own clicks and from what the
// screens showed it: the strings the clicked row showed (a player's or a
// club's name), the road of screens the walk went through, the title bar's
// badge as drawn, the message boxes it clicked away and the messages its
// inbox received.  After every step it checks the screen on show against
// them:
//   (a) the game is on a real front-end screen, or playing a day; a
//       Continue that opens nothing plays the day or says why not;
//   (b) an offer shows the player its opener named: the profile's player,
//       the inbox message's, the day's sale or deal, the kept offer on the
//       deal's own way back; an offer holds nothing of an earlier one;
//   (c) every back icon, also one that leaves its screen up, leads to the
//       screen the user came from, or home, or the one screen its rule
//       names (one table, kBackRules: a screen that shows a back icon and
//       has no rule breaks the rule, clicked or not);
//   (d) the club information the day's messages open is of a club whose
//       job offer the inbox announced (or, out of work, a club with no
//       manager of its own) or whose acceptance a box told, and shows its
//       job buttons;
//   (e) talks are locked only when the contract screen opened them;
//   (f) a screen opened from a row shows the row's player or club; the
//       title bar's squad rows show the club whose badge it showed (the
//       user's own where it showed none); the shortlist shows what its
//       opener asked for;
//   (g) what waited for the user when a day was played (a sale, a deal, a
//       contract, a job offer) was shown to him first, or answered by the
//       game and told in a box or the inbox; nothing is handed unseen to a
//       day nobody is at the keys for, and what that day brings waits; an application is answered 7 to 13 days on,
//       by an acceptance in a box or a refusal in the inbox, on its day; a
//       job he is told he can take can be taken, or his board says no;
//       after each Continue he manages the club he was last told of (a
//       sacking on a day nobody was at the keys is told first at the next);
//   (h) a saved game is in its row; a loaded game is the game saved and
//       keeps nothing of the running game's approaches.
//
// RunFrontWalk only queues the first step; the walk runs from the engine's
// frames and calls options.done once it has made its steps or failed.  The
// program running the walk calls FrontWalkBetweenRounds after each round of
// the controller: the walk's own errands outside the screens (the start
// screen it loads from, a day nobody is at the keys for) happen there.  A
// fatal error of the game prints the walk's seed and last steps.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace testenv {

struct FrontWalkOptions {
    uint32_t seed = 1;
    int steps = 300;
    // The long days (the run on) are left out when false.
    bool runOn = false;
    // Saves and loads now and then.
    bool saves = true;
    std::function<void()> done;
};

struct FrontWalkReport {
    bool finished = false;
    int steps = 0;
    // The first broken rule, with the steps that led to it; empty when none.
    std::string failure;
    // The last steps, one line each (kept for the failure's account).
    std::vector<std::string> trail;
    // Screens seen up (by id) and how often each rule was checked.
    std::map<int16_t, int> screens;
    std::map<char, int> checks;
    // Coverage: days played (those nobody was at the keys for among
    // them), season turns, offers by their opener, the screens whose back
    // icon was checked, job offers shown, applications and their answers,
    // saves and loads.
    int days = 0;
    int unattendedDays = 0;
    int seasonTurns = 0;
    int dealsAtTurn = 0;     // the deals waiting over a season's turn
    int dealsOnDayZero = 0;  // offers of a waiting deal shown on a new season's first day
    int offersFromProfile = 0;
    int offersFromInbox = 0;
    int offersByDay = 0;
    int offersOnWayBack = 0;
    int gameAnswers = 0;  // what waited, answered by the game and told in a box or the inbox
    std::set<int16_t> backScreens;
    int backIcons = 0;
    int jobOffers = 0;  // job offers shown with their job
    // Applications: lodged by the walk or brought back by a load, and how
    // each ended: accepted or refused as the user was told, given up by a
    // load or by a job taken, or waiting when the walk ended.
    int applications = 0;
    int restored = 0;
    int accepted = 0;
    int refused = 0;
    int abandoned = 0;
    int outstanding = 0;
    int jobsTaken = 0;
    int saves = 0;
    int loads = 0;
    int loadsOverChange = 0;     // loads of a game that had changed since its save
    int loadsAfterApproach = 0;  // loads while the running game had approached a player
};

std::shared_ptr<FrontWalkReport> RunFrontWalk(FrontWalkOptions options);

// Runs the walk's errands between two rounds of the controller.
void FrontWalkBetweenRounds();

// Plays one day as the soak does, with nobody at the keys: what the day
// brings for the user waits for his next day at the screens.
void FrontWalkPlayUnattendedDay();

// One line of what the walk did: steps, days, offers, screens and checks.
std::string FrontWalkSummary(const FrontWalkReport& report);

}  // namespace testenv
