/*
 * Runs menu screens described as tables of MenuItem records ending in MI_END. PushItemTable puts a
 * table on a stack, and StartMenu runs the top table until the stack drops below the depth it
 * started at. Each run walks the table through ActOnType: setters change drawing state, items are
 * drawn, animations are registered, and items with handlers become hot rectangles. A frame loop
 * then reads the mouse and keys, steps animations, hit-tests the hot list and runs handlers,
 * mapping their results onto loop codes. Pop-up lists are drawn over preserved screen sections,
 * all state lives in file-scope globals, and MenuEngineStart must run before any entry point
 * returns anything but MENU_NOT_READY.
 */
#include "game/screens/engine/screenmachine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "core/base/debug.h"
#include "core/base/trackedmemory.h"
#include "core/records/text.h"
#include "game/screens/engine/backbuffer.h"
#include "game/screens/engine/frontendloop.h"
#include "game/screens/engine/menuboxes.h"
#include "game/screens/engine/menufonts.h"
#include "game/screens/engine/menusetup.h"
#include "game/screens/engine/painting.h"
#include "game/screens/engine/textentry.h"
#include "game/system/keyboard.h"
#include "game/system/mainwindow.h"
#include "game/system/tickclock.h"

namespace {

// Module name passed to AbortError with every fatal message raised in this file.
constexpr const char* kModule = "machine";

// ---- Engine buffers: grown one record at a time --------------------------

template <typename T>
struct RecordList {
    // data holds capacity records, of which the first count are in use; capacity grows by exactly
    // one record per append past it, and callers reuse the buffer by setting count back to 0
    // without freeing.
    T* data = nullptr;
    int count = 0;
    int capacity = 0;
};

// Drops any earlier buffer, then allocates exactly one zeroed record, so a started list has
// non-null data, capacity 1 and count 0.
template <typename T>
void AllocateList(RecordList<T>& list) {
    if (list.data != nullptr) FreeMemory(&list.data);
    AllocateMemory(&list.data, sizeof(T), MEM_TYPE_MANUAL_FREE);
    std::memset(static_cast<void*>(list.data), 0, sizeof(T));
    list.count = 0;
    list.capacity = 1;
}

// Releases the buffer and sets count and capacity to 0; MenuEngineStop calls this for every list.
template <typename T>
void FreeList(RecordList<T>& list) {
    if (list.data != nullptr) FreeMemory(&list.data);
    list.count = 0;
    list.capacity = 0;
}

// When full, the buffer is resized to capacity + 1 records (count 3 and capacity 3 give 4
// records). The record at index count is zeroed, count is increased, and the record is returned.
// Callers here fill it before appending again.
template <typename T>
T& AppendRecord(RecordList<T>& list) {
    if (list.count >= list.capacity) {
        ResizeMemory(&list.data, uint32_t(sizeof(T)) * uint32_t(list.capacity + 1));
        ++list.capacity;
    }
    T& record = list.data[list.count++];
    std::memset(static_cast<void*>(&record), 0, sizeof(T));
    return record;
}

// Brings a list back to one zeroed record with count 0, skipping the resize when it already holds
// one record; a list that was never allocated or has been freed is left alone.
template <typename T>
void ShrinkList(RecordList<T>& list) {
    if (list.data == nullptr) return;
    if (list.capacity != 1) ResizeMemory(&list.data, sizeof(T));
    std::memset(static_cast<void*>(list.data), 0, sizeof(T));
    list.count = 0;
    list.capacity = 1;
}

// One pushed table. exitFunction and endHandler come from the data and handler of the table's
// MI_END record, itemCount is the hot-item count of the last walk, and state is set to 3 once a
// walk completes.
struct StackEntry {
    const MenuItem* table;
    uint16_t itemCount;
    uint16_t state;
    MenuExitFunction exitFunction;
    MenuHandler endHandler;
};

// Run states of an animation: halted, stepping frame numbers down, stepping them up.
enum : uint16_t { RUN_STOPPED = 0, RUN_BACKWARDS = 1, RUN_FORWARDS = 2 };

// One animated item, kept in walk order so that the nth animated item of a table maps to record n.
// kind comes from AnimationKind; x and y are the current anchor, which only the path kind moves
// away from baseX and baseY. delay reloads countdown, and frames points either at frame words or
// at a MenuTimerRecord.
struct Animation {
    uint16_t kind;
    int16_t x, y, w, h;  // anchor and size
    int16_t baseX, baseY;
    const void* frames;
    uint16_t delay;
    int32_t countdown;
    int16_t frame;
    uint16_t runState;
    uint16_t align;
};

// A timer list kept for its place in the engine; no screen table fills it.
struct TimerRecord {
    uint32_t unused;
};

// Set by MenuEngineStart and cleared by MenuEngineStop; public entry points return MENU_NOT_READY
// while it is false.
bool g_ready = false;
// Entries 0 to g_depth are the open tables; records above g_depth stay allocated after a pop and
// are reused by the next push.
RecordList<StackEntry> g_stack;
// Rebuilt on every walk, so an item number (index + 1) only means something until the next walk.
RecordList<MenuHotItem> g_hot;
// Registered only on a first walk and kept across later walks of the same table.
RecordList<Animation> g_anims;
// Only cleared and shrunk in this file; nothing appends to it.
RecordList<TimerRecord> g_timers;
// Index of the top table in g_stack, -1 when no table is open.
int16_t g_depth = -1;

// True while Walk runs; PushItemTable uses it to defer a push so the table being walked is not
// replaced underneath the walk.
bool g_walking = false;
// A table pushed during a walk, pushed later by the frame loop once the walk is over.
const MenuItem* g_pending = nullptr;
// Set when the walk reaches MI_SAVE_MARKER; on walks after the first, only items past the marker
// are drawn.
bool g_pastMarker = false;
// Nonzero means the next walk is a first walk: everything is drawn, animations are registered and
// the save marker saves the screen. Any nonzero value also ends the frame loop of RunTopTable.
int16_t g_firstEntry = 0;
// Row count used by groups whose w is 0, set through SetMenuListRows.
int16_t g_listRows = 0;
// Set through SetMenuFrameResult, typically by code called while animations step; read and cleared
// once per frame.
int16_t g_frameResult = 0;
// Nesting depth of the group walk; above 0 it switches on the group checks and data strides in
// ActOnType.
int g_groupDepth = 0;
// Counts the groups walked so far; its value when a group starts is stored in each hot item of
// that group.
int16_t g_groupCounter = 0;
// Row passed to top-level items; starts each walk at -1 and is changed by MI_SET_ROW.
int16_t g_rowCounter = -1;
// The row of the item being drawn, for painters that shade by row.
int16_t g_itemRow = 0;
// Index of the next animation during a walk, compared with g_anims.count on later walks.
int g_animCursor = 0;
// Value handed to DrawWrappedText, set by MI_WRAP_PARAM.
int16_t g_wrapParam = 0;

// Cursor position as UpdateMouse reports it; MenuEngineStart also resets the y start value.
int16_t g_mouseX = 0, g_mouseY = 32;
// Button bits from UpdateMouse; bits 0 and 1 are both taken as a button being down.
uint16_t g_buttons = 0;
int16_t g_key = 0;
// Tick count at the start of the previous frame.
uint32_t g_lastFrame = 0;
// Ticks since the previous frame, subtracted from every running animation's countdown.
int32_t g_frameTime = 0;

int g_hover = 0;  // item number of the hover item, 0 none
// True after a press has been taken and until the buttons are released, so a held button is not
// read as a new press on every frame.
bool g_buttonWait = false;
// Item number of a press waiting for ActOnClickedItem, 0 for none.
int g_clicked = 0;
// Set after a handler or pop-up function runs; while set, HitTest and clicks are ignored until the
// buttons have been up for kClickCountdown frames.
bool g_clickLatch = false;
// Frames with the buttons up still needed before the latch clears.
int g_clickCountdown = 10;

// Thumb drag of a scroll bar.
int g_dragItem = 0;
// Scroll record under drag; DrawScrollBar compares against it to choose the dragged thumb colour.
const ScrollRecord* g_dragScroll = nullptr;
// Cursor offset along the bar and the first visible row at the moment the drag started.
int g_dragStartPos = 0;
int16_t g_dragStartFirst = 0;

// True while a pop-up list is shown; it freezes animations and hit tests.
bool g_popupOpen = false;
// Layout and definition of the shown pop-up.
OpenPopup g_popup{};
// Pop-up row under the highlight, -1 for none.
int g_highlight = -1;

// Screen section slots: one keeps the pixels under the whole pop-up, the other those under the
// highlighted row.
constexpr int16_t kPopupSection = 0;
constexpr int16_t kHighlightSection = 3;
constexpr int kClickCountdown = 10;
constexpr uint16_t kButtonColour = 0x5AD4;
constexpr uint16_t kThumbColour = 0x632C;
constexpr uint16_t kThumbDragColour = 0x9A69;

// Reads 0 while the timer is not running, so frame times come out 0 and animations do not advance.
uint32_t Ticks() { return TimerIsRunning() ? GetTimerTicks() : 0u; }

// Formats one unsigned value into a 128-byte message, which snprintf truncates if longer, and
// passes it with the caller's line to AbortError, which does not return.
[[noreturn]] void Abort(int line, const char* format, unsigned value) {
    char message[128];
    std::snprintf(message, sizeof message, format, value);
    AbortError(kModule, line, message);
}

// ---- Type tables ----------------------------------------------------------

enum class Rule {
    // How GetVarsFromMI reads an item's data: as the value itself, through a 16-bit variable,
    // through an icon record or a pointer to one, as an address, through a string variable, as a
    // sized number, or not at all. Invalid makes it abort.
    Immediate,
    Var16,
    IconRecord,
    IconRecordVar,
    Address,
    StringVar,
    SByte,
    UByte,
    SWord,
    UWord,
    Long,
    None,
    Invalid,
};

// The types of each value rule.
constexpr uint16_t kImmediateTypes[] = {
    MI_ICON,   MI_BACKGROUND,  MI_FONT,   MI_TEXT,    MI_NUMBER,     MI_TEXT_COLOUR,
    MI_COLOUR, MI_NUMBER_TYPE, MI_PARAM0, MI_SET_ROW, MI_WRAP_PARAM, MI_BUTTON_STYLE,
    MI_PARAM5, MI_PARAM6,      MI_ALPHA,  MI_PARAM8,  MI_PARAM9,     MI_BUTTON_TEXT};
// Types whose data points at a 16-bit variable holding the value.
constexpr uint16_t kVar16Types[] = {MI_ICON_VAR,         MI_BACKGROUND_VAR, MI_FONT_VAR,        MI_TEXT_VAR,
                                    MI_TEXT_COLOUR_VAR,  MI_COLOUR_VAR,     MI_NUMBER_TYPE_VAR, MI_PARAM0_VAR,
                                    MI_BUTTON_STYLE_VAR, MI_PARAM5_VAR,     MI_PARAM6_VAR,      MI_ALPHA_VAR,
                                    MI_PARAM8_VAR,       MI_PARAM9_VAR,     MI_BUTTON_TEXT_VAR};
// Types whose data points straight at an icon record; the second word of the record is the icon.
constexpr uint16_t kIconRecordTypes[] = {MI_ICON_BOUNCE, MI_ICON_LOOP,  MI_ICON_PATH,
                                         MI_ICON_ONCE,   MI_ICON_PRESS, MI_ICON_HOVER};
// Types whose data points at a variable holding the address of such an icon record.
constexpr uint16_t kIconRecordVarTypes[] = {MI_ICON_BOUNCE_VAR, MI_ICON_LOOP_VAR,  MI_ICON_PATH_VAR,
                                            MI_ICON_ONCE_VAR,   MI_ICON_PRESS_VAR, MI_ICON_HOVER_VAR};
// Types whose data is an address used directly, with a value of 0.
constexpr uint16_t kAddressTypes[] = {MI_LINE_ADDRESS,     MI_BOX_ADDRESS,       MI_FILL_ADDRESS,
                                      MI_HOT_RECT_ADDRESS, MI_SCROLL_HORIZONTAL, MI_SCROLL_VERTICAL,
                                      MI_ANIMATION};
// Types that carry no value; GetVarsFromMI leaves MENU_VALUE_NONE for them.
constexpr uint16_t kNoValueTypes[] = {MI_STRING,
                                      MI_LINE,
                                      MI_BOX,
                                      MI_FILL,
                                      MI_HOT_RECT,
                                      MI_GROUP,
                                      MI_GROUP_VAR,
                                      MI_CUSTOM,
                                      MI_SCREEN,
                                      MI_SAVE_MARKER,
                                      MI_ROW_GROUP,
                                      MI_ROW_GROUP_VAR,
                                      MI_HOVER_AREA,
                                      MI_AREA,
                                      MI_WRAPPED_TEXT,
                                      MI_WRAPPED_TEXT_VAR,
                                      MI_POPUP,
                                      MI_BUTTON_STRING,
                                      MI_BUTTON_STRING_VAR};

// Linear search of a small constant table.
bool IsOneOf(unsigned type, std::span<const uint16_t> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The first list that holds the type decides its rule, and a type in no list and no case below is
// Invalid. MI_NUMBER_I32 and MI_AREA_LONG both read four bytes.
Rule RuleOf(unsigned type) {
    if (IsOneOf(type, kImmediateTypes)) return Rule::Immediate;
    if (IsOneOf(type, kVar16Types)) return Rule::Var16;
    if (IsOneOf(type, kIconRecordTypes)) return Rule::IconRecord;
    if (IsOneOf(type, kIconRecordVarTypes)) return Rule::IconRecordVar;
    if (IsOneOf(type, kAddressTypes)) return Rule::Address;
    if (IsOneOf(type, kNoValueTypes)) return Rule::None;
    switch (type) {
        case MI_STRING_VAR:
            return Rule::StringVar;
        case MI_NUMBER_I8:
            return Rule::SByte;
        case MI_NUMBER_U8:
            return Rule::UByte;
        case MI_NUMBER_I16:
            return Rule::SWord;
        case MI_NUMBER_U16:
            return Rule::UWord;
        case MI_NUMBER_I32:
            return Rule::Long;
        case MI_AREA_LONG:
            return Rule::Long;
        default:
            return Rule::Invalid;
    }
}

// Relies on the numbering of the MI_ constants, so any type numbered between MI_ICON_BOUNCE and
// MI_ICON_ONCE_VAR is treated as an icon and sized by its icon.
bool IsIconType(unsigned t) {
    return (t >= MI_ICON_BOUNCE && t <= MI_ICON_ONCE_VAR) || t == MI_ICON_PRESS || t == MI_ICON_PRESS_VAR ||
           t == MI_ICON_HOVER || t == MI_ICON_HOVER_VAR;
}

// CoordsCode aborts on any type this rejects; it too depends on the MI_ constant ranges.
bool IsKnownType(unsigned t) {
    return (t >= MI_ICON_BOUNCE && t <= MI_ICON_PRESS_VAR) || (t >= MI_TEXT_COLOUR && t <= MI_PARAM0_VAR) ||
           (t >= MI_ROW_GROUP && t <= MI_AREA_LONG) || (t >= MI_SET_ROW && t <= MI_PARAM9_VAR) ||
           t == MI_POPUP || (t >= MI_BUTTON_TEXT && t <= MI_BUTTON_TEXT_VAR);
}

// For these types ActOnType aborts when the low four bits of the alignment code are 0.
bool NeedsAlignment(unsigned t) {
    return (t >= MI_ICON_BOUNCE && t <= MI_ICON_ONCE_VAR) || (t >= MI_TEXT && t <= MI_NUMBER_I32) ||
           t == MI_HOT_RECT || t == MI_HOT_RECT_ADDRESS || t == MI_ICON_PRESS || t == MI_ICON_PRESS_VAR ||
           (t >= MI_HOVER_AREA && t <= MI_AREA) || t == MI_WRAPPED_TEXT || t == MI_WRAPPED_TEXT_VAR ||
           t == MI_ICON_HOVER || t == MI_ICON_HOVER_VAR;
}

// An item with a handler must be one of these types, or ActOnType aborts; setters and plain
// backgrounds are not.
bool CanBeHot(unsigned t) {
    return (t >= MI_ICON_BOUNCE && t <= MI_ICON_LOOP_VAR) || t == MI_ICON_ONCE || t == MI_ICON_ONCE_VAR ||
           (t >= MI_TEXT && t <= MI_NUMBER_I32) || (t >= MI_FILL && t <= MI_HOT_RECT_ADDRESS) ||
           (t >= MI_CUSTOM && t <= MI_ICON_PRESS_VAR) || (t >= MI_HOVER_AREA && t <= MI_SCROLL_VERTICAL) ||
           t == MI_AREA || t == MI_AREA_LONG || t == MI_ICON_HOVER || t == MI_ICON_HOVER_VAR ||
           (t >= MI_BUTTON_TEXT && t <= MI_BUTTON_TEXT_VAR);
}

// Types that abort inside a group. MI_GROUP is listed but MI_GROUP_VAR and MI_ROW_GROUP_VAR are
// not, so those two can still nest.
bool BannedInGroup(unsigned t) {
    return t == MI_BACKGROUND || t == MI_BACKGROUND_VAR || t == MI_GROUP || t == MI_NOTHING ||
           t == MI_SCREEN || t == MI_SAVE_MARKER || t == MI_ROW_GROUP;
}

// Animation kind of an item type, -1 for none.
int AnimationKind(unsigned t) {
    // Pairs of {item type, animation kind}.
    constexpr uint16_t kKinds[][2] = {{MI_ICON_LOOP, 0},       {MI_ICON_LOOP_VAR, 0},  {MI_ICON_ONCE, 1},
                                      {MI_ICON_ONCE_VAR, 1},   {MI_ICON_HOVER, 2},     {MI_ICON_HOVER_VAR, 2},
                                      {MI_ICON_PRESS, 3},      {MI_ICON_PRESS_VAR, 3}, {MI_ICON_BOUNCE, 4},
                                      {MI_ICON_BOUNCE_VAR, 4}, {MI_ICON_PATH, 5},      {MI_ICON_PATH_VAR, 5},
                                      {MI_ANIMATION, 6}};
    // Kinds used below: 0 loops, 1 runs once, 2 waits for the cursor, 3 and 4 play on a press and
    // then run back, 5 follows a path, and 6 drives a MenuTimerRecord.
    for (const auto& pair : kKinds) {
        if (pair[0] == t) return pair[1];
    }
    return -1;
}

// Inside groups, data that names a variable or record advances by the row
// times the item's h; items whose h is a size keep their data.
bool DataStrides(unsigned t) {
    // Only rules that read through the data pointer can stride, minus MI_AREA_LONG and
    // MI_BUTTON_TEXT_VAR. For example, row 2 of an item with h 4 reads 8 bytes past item->data.
    switch (RuleOf(t)) {
        case Rule::Var16:
        case Rule::IconRecord:
        case Rule::IconRecordVar:
        case Rule::StringVar:
        case Rule::SByte:
        case Rule::UByte:
        case Rule::SWord:
        case Rule::UWord:
        case Rule::Long:
            return t != MI_AREA_LONG && t != MI_BUTTON_TEXT_VAR;
        default:
            return false;
    }
}

// True when the low 16 bits are -1 or INT16_MIN, or the whole value is MENU_VALUE_NONE.
bool TextIdDrawsNothing(uint32_t value) {
    const int16_t id = int16_t(value);
    return id == -1 || id == INT16_MIN || value == MENU_VALUE_NONE;
}

// Label of a button item taken from a text id, a string or a string variable; any null along the
// way gives an empty label.
const char* ButtonText(const MenuItem* item, uint32_t value) {
    switch (item->type) {
        case MI_BUTTON_TEXT:
        case MI_BUTTON_TEXT_VAR:
            return TextIdDrawsNothing(value) ? "" : GetText(int16_t(value));
        case MI_BUTTON_STRING:
            return item->data != nullptr ? static_cast<const char*>(item->data) : "";
        case MI_BUTTON_STRING_VAR: {
            const char* const* variable = static_cast<const char* const*>(item->data);
            return variable != nullptr && *variable != nullptr ? *variable : "";
        }
        default:
            return "";
    }
}

// ---- Animations -------------------------------------------------------------

int16_t AnimationIcon(const Animation& a) {
    // Path frames are triples of x offset, y offset and icon, so frame 2 reads word 8; other kinds
    // list one icon per frame, and an icon of 0 marks the end of the list.
    if (a.frames == nullptr) return 0;
    const int16_t* frames = static_cast<const int16_t*>(a.frames);
    if (a.kind == 5) return frames[a.frame * 3 + 2];
    return frames[a.frame];
}

// Applies the same AlignPoint shift used in drawing, so the test covers the rectangle actually on
// screen.
bool MouseInsideAligned(const Animation& a) {
    int x = a.x, y = a.y;
    AlignPoint(&x, &y, a.w, a.h, a.align);
    return g_mouseX >= x && g_mouseX < x + a.w && g_mouseY >= y && g_mouseY < y + a.h;
}

// Kind 6 hands its frame number to the record's function. Other kinds first restore the background
// under their rectangle, except the path kind, whose StepAnimation already restored the old
// position before moving.
void DrawAnimationFrame(const Animation& a) {
    if (a.kind == 6) {
        const MenuTimerRecord* record = static_cast<const MenuTimerRecord*>(a.frames);
        if (record != nullptr && record->function != nullptr) record->function(a.frame);
        return;
    }
    if (a.kind != 5) RestoreRectAligned(a.x, a.y, a.w, a.h, a.align);
    const int16_t icon = AnimationIcon(a);
    if (icon > 0) DrawIcon(a.x, a.y, icon, a.align);
}

// One step of an animation; 0 when it has nothing more to do.
int StepAnimation(int index) {
    // While a pop-up is open nothing moves, but 1 is returned so the animation still counts as
    // busy.
    if (g_popupOpen) return 1;
    Animation& a = g_anims.data[index];
    if (a.runState == RUN_STOPPED) return 0;
    // std::abs lets a negative tick difference still count down.
    a.countdown -= std::abs(g_frameTime);
    if (a.countdown >= 1) return 1;
    // A hover animation rests on frame 0 until the cursor is over it; its countdown is not
    // reloaded, so it steps on the first frame the cursor arrives.
    if (a.kind == 2 && a.frame == 0 && !MouseInsideAligned(a)) return 1;
    a.countdown = a.delay;
    int result = 1;
    if (a.runState == RUN_FORWARDS) {
        ++a.frame;
        // Path: a zero icon word wraps back to frame 0. The old spot is restored, then the anchor
        // moves to base plus offset, so base (100, 50) with a triple of 4, -2 and an icon lands at
        // (104, 48).
        if (a.kind == 5) {
            const int16_t* path = static_cast<const int16_t*>(a.frames);
            if (path[a.frame * 3 + 2] == 0) a.frame = 0;
            RestoreRectAligned(a.x, a.y, a.w, a.h, a.align);
            a.x = int16_t(a.baseX + path[a.frame * 3]);
            a.y = int16_t(a.baseY + path[a.frame * 3 + 1]);
        } else if (a.kind == 6) {
            const MenuTimerRecord* record = static_cast<const MenuTimerRecord*>(a.frames);
            // Timer records wrap at frameCount, taken as at least 1.
            if (a.frame >= std::max<int>(record->frameCount, 1)) a.frame = 0;
        } else if (AnimationIcon(a) == 0) {
            // Past the last icon, the press and bounce kinds step back onto that icon and start
            // running backwards. The looping and hover kinds wrap to frame 0, and the once kind
            // halts on frame 0; both halts and the turn return 0.
            if (a.kind == 3 || a.kind == 4) {
                a.runState = RUN_BACKWARDS;
                --a.frame;
                result = 0;
            } else {
                a.frame = 0;
                if (a.kind == 1) {
                    a.runState = RUN_STOPPED;
                    result = 0;
                }
            }
        }
    } else {
        // Running backwards ends below frame 0, leaving the animation halted on frame 0 with a
        // result of 0.
        --a.frame;
        if (a.frame < 0) {
            a.runState = RUN_STOPPED;
            a.frame = 0;
            result = 0;
        }
    }
    // Draws on every step, including the one that halts or turns the animation.
    DrawAnimationFrame(a);
    return result;
}

// Animations that run by themselves each frame: the looping, hover, path
// and custom kinds, and the once-only and press kinds while they run
// forwards.
void StepRunningAnimations() {
    // Press and bounce kinds running backwards are not stepped here; PressAnimationFinished steps
    // them while a click waits. Halted animations return at once from StepAnimation.
    for (int i = 0; i < g_anims.count; ++i) {
        const Animation& a = g_anims.data[i];
        const bool free = a.kind == 0 || a.kind == 2 || a.kind == 5 || a.kind == 6;
        if (free || a.runState >= RUN_FORWARDS) StepAnimation(i);
    }
}

// Appended in walk order so its index equals the g_animCursor value ActOnType took. Press and
// bounce kinds start halted until clicked. Kind 6 reads its delay from the MenuTimerRecord; other
// kinds read word 0 as the delay, with frames from word 1, or word 2 for paths. A null address
// leaves the animation halted.
void RegisterAnimation(int kind, const MenuItem* item, int x, int y, int w, int h, uint16_t align,
                       const void* address) {
    Animation& a = AppendRecord(g_anims);
    a.kind = uint16_t(kind);
    a.x = a.baseX = int16_t(x);
    a.y = a.baseY = int16_t(y);
    a.w = int16_t(w);
    a.h = int16_t(h);
    a.align = align;
    a.runState = (kind == 3 || kind == 4) ? RUN_STOPPED : RUN_FORWARDS;
    if (kind == 6) {
        const MenuTimerRecord* record = static_cast<const MenuTimerRecord*>(address);
        a.frames = record;
        a.delay = record != nullptr ? record->delay : 0;
        if (record == nullptr) a.runState = RUN_STOPPED;
    } else {
        const int16_t* words = static_cast<const int16_t*>(address);
        a.delay = words != nullptr ? uint16_t(words[0]) : 0;
        a.frames = words == nullptr ? nullptr : kind == 5 ? static_cast<const void*>(words + 2) : words + 1;
        if (words == nullptr) a.runState = RUN_STOPPED;
    }
    a.countdown = a.delay;
    (void)item;
}

// ---- Scroll bars --------------------------------------------------------

int MaxFirst(const ScrollRecord& s) { return std::max(0, s.total - s.visible); }

// Draws only the thumb, as a button in draw colour 2, and restores the caller's colour after. With
// no total, or more visible rows than total, the whole track is the thumb. Vertically, h 100,
// total 20, first 5 and visible 4 give a thumb at y + 25 that is 20 long.
void DrawScrollBar(bool vertical, int x, int y, int w, int h, const ScrollRecord* s) {
    if (s == nullptr) return;
    const uint16_t kept = DrawColour;
    SetDrawParam(2, s == g_dragScroll ? kThumbDragColour : kThumbColour);
    if (s->total <= 0 || s->visible > s->total) {
        DoButton(x, y, w, h);
    } else if (vertical) {
        DoButton(x, y + h * s->first / s->total, w, h * s->visible / s->total);
    } else {
        DoButton(x + w * s->first / s->total, y, w * s->visible / s->total, h);
    }
    SetDrawParam(2, kept);
}

// ---- Pop-up lists -----------------------------------------------------------

bool IsTitle(uint16_t kind) { return kind >= POPUP_TITLE && kind <= POPUP_TITLE_TEXT_ID_VARIABLE; }

// Entry 0 is the header; rows are the entries after it up to POPUP_END or the next title entry.
int PopupRowCount(const PopupEntry* list) {
    int rows = 0;
    for (const PopupEntry* e = list + 1; e->kind != POPUP_END && !IsTitle(e->kind); ++e) ++rows;
    return rows;
}

// A POPUP_TEXT_ID entry keeps its text id in the pointer field itself rather than pointing at it.
const char* PopupRowText(const PopupEntry& e) {
    switch (e.kind) {
        case POPUP_TEXT_ID:
            return GetText(int16_t(reinterpret_cast<intptr_t>(e.text)));
        case POPUP_STRING:
            return e.text != nullptr ? static_cast<const char*>(e.text) : "";
        case POPUP_STRING_VARIABLE: {
            const char* const* variable = static_cast<const char* const*>(e.text);
            return variable != nullptr && *variable != nullptr ? *variable : "";
        }
        case POPUP_TEXT_ID_VARIABLE:
            return e.text != nullptr ? GetText(*static_cast<const int16_t*>(e.text)) : "";
        default:
            return "";
    }
}

// Height of a space in the current font, used as the font height for pop-up spacing.
int16_t FontHeight() {
    int16_t height = 0;
    GetTextSize(" ", nullptr, &height);
    return height;
}

// Row height is the font height plus a quarter of it, at least 1, so 16 gives 20. Rows that
// overflow MENU_LAYOUT_HEIGHT are cut to the number that fits, minus one. A header size of -1
// means the size is derived: width is the widest row plus a font height each side.
void LayoutPopup(PopupEntry* list, int16_t column, int16_t row) {
    g_popup = OpenPopup{};
    g_popup.number = POPUP_LIST_NUMBER;
    g_popup.definition = list;
    g_popup.font = CurrentFontNumber;
    g_popup.textColour = TextColourNumber;
    const int16_t fontHeight = FontHeight();
    const int rowHeight = std::max(1, fontHeight + fontHeight / 4);
    int rows = PopupRowCount(list);
    if (rows * rowHeight > MENU_LAYOUT_HEIGHT) rows = MENU_LAYOUT_HEIGHT / rowHeight - 1;
    int widest = 0;
    for (int i = 0; i < rows; ++i)
        widest = std::max<int>(widest, GetTextSize(PopupRowText(list[i + 1]), nullptr, nullptr));
    const PopupEntry& header = list[0];
    int w = header.w != -1 ? header.w : widest + 2 * fontHeight;
    int h = header.h != -1 ? header.h : rows * rowHeight;
    // Position comes from the caller, else from the header, else 8 pixels up and left of the
    // cursor when the cursor is far enough from the edge; -1 marks each as unset.
    int x = column != -1 ? column : header.x != -1 ? header.x : (g_mouseX > 8 ? g_mouseX - 8 : g_mouseX);
    int y = row != -1 ? row : header.y != -1 ? header.y : (g_mouseY > 8 ? g_mouseY - 8 : g_mouseY);
    // Kept inside the screen's right and bottom edges.
    if (x + w > 796) x = std::max(0, 796 - w);
    // When the list is taller than the screen, y is held at 0 rather than going negative.
    if (y + h > 596) y = std::max(0, 596 - h);
    g_popup.x = int16_t(x);
    g_popup.y = int16_t(y);
    g_popup.w = int16_t(w);
    g_popup.h = int16_t(h);
    g_popup.rows = int16_t(rows);
    g_popup.rowHeight = int16_t(rowHeight);
}

// Centres the rows vertically in the box: y 100, h 100, four rows of 20 give 100 + 50 - 40 + 1 =
// 111. PopupStep, DrawHighlight and MenuViewPopupRows measure rows from g_popup.y instead.
int PopupFirstRowY() { return g_popup.y + g_popup.h / 2 - g_popup.rows * g_popup.rowHeight / 2 + 1; }

void DrawPopupRow(int index) {
    const PopupEntry& e = g_popup.definition[index + 1];
    const int rowY = PopupFirstRowY() + index * g_popup.rowHeight;
    const int16_t fontHeight = FontHeight();
    if (e.kind == POPUP_SEPARATOR) {
        DrawRelLine(g_popup.x + 4, rowY + g_popup.rowHeight / 2, g_popup.w - 8, 0);
        return;
    }
    if (e.kind == 0) return;
    if ((e.flags & POPUP_MARKED) != 0) {
        // The tick of a marked entry: four small blocks left of the text.
        const int mx = g_popup.x + fontHeight / 2 - 3, my = rowY + g_popup.rowHeight / 2 - 3;
        DrawSolidRect(mx, my, 3, 3);
        DrawSolidRect(mx + 3, my + 3, 3, 3);
        DrawSolidRect(mx, my + 3, 3, 3);
        DrawSolidRect(mx + 3, my, 3, 3);
    }
    DrawTextAddrAt(g_popup.x + fontHeight, rowY, PopupRowText(e), JUSTIFY_LEFT_TOP);
}

// Preserves the pixels under the box in the pop-up section before drawing so ClosePopup can put
// them back. Draw colour, button style, font and text colour are restored afterwards, so the
// walk's settings survive.
void DrawPopup() {
    PreserveScreenSection(kPopupSection, g_popup.x, g_popup.y, g_popup.w, g_popup.h);
    const uint16_t colour = DrawColour;
    const int32_t style = ButtonStyle;
    const int16_t font = CurrentFontNumber;
    const int16_t textColour = TextColourNumber;
    SetDrawParam(2, kButtonColour);
    SetDrawParam(4, 0);
    DoButton(g_popup.x, g_popup.y, g_popup.w, g_popup.h);
    SetFont(g_popup.font);
    SetDrawParam(1, g_popup.textColour);
    SetDrawParam(2, 0);
    for (int i = 0; i < g_popup.rows; ++i) DrawPopupRow(i);
    SetDrawParam(2, colour);
    SetDrawParam(4, style);
    SetFont(font);
    SetDrawParam(1, textColour);
}

// Puts back the pixels under the highlighted row, if any were saved.
void RemoveHighlight() {
    if (ScreenSection[kHighlightSection].pixels != nullptr) RestoreScreenSection(kHighlightSection);
    g_highlight = -1;
}

// Rows that would fall off the top or bottom of the screen are not highlighted. The row's pixels
// go to the highlight section, then a shaded bar is drawn and the row text redrawn over it.
void DrawHighlight(int index) {
    const int rowY = g_popup.y + index * g_popup.rowHeight;
    if (rowY < 0 || rowY + g_popup.rowHeight > MenuScreenHeight()) return;
    PreserveScreenSection(kHighlightSection, g_popup.x, rowY, g_popup.w, g_popup.rowHeight);
    const uint16_t colour = DrawColour;
    const int16_t font = CurrentFontNumber;
    const int16_t textColour = TextColourNumber;
    SetDrawParam(2, 0xFFFF);
    DrawShadedRect(g_popup.x + 2, rowY, g_popup.w - 4, g_popup.rowHeight, 30);
    SetFont(g_popup.font);
    SetDrawParam(1, g_popup.textColour);
    SetDrawParam(2, 0);
    DrawPopupRow(index);
    SetDrawParam(2, colour);
    SetFont(font);
    SetDrawParam(1, textColour);
}

// The highlight is restored first because it was preserved on top of the pop-up; restoring the
// pop-up section first would leave the highlight's saved pixels over it.
void RestorePopupSections() {
    RemoveHighlight();
    if (ScreenSection[kPopupSection].pixels != nullptr) RestoreScreenSection(kPopupSection);
}

// Does nothing when no pop-up is open; otherwise restores the screen and clears the layout.
void ClosePopup() {
    if (!g_popupOpen) return;
    RestorePopupSections();
    g_popupOpen = false;
    g_popup = OpenPopup{};
}

// The header's open function, if any, runs before layout, so it can change entries or marks. It
// gets the clicked item's row, or 0 when opened by RunSubMenu.
void OpenPopupList(PopupEntry* list, int16_t column, int16_t row, const MenuHotItem* item) {
    if (list[0].open != nullptr) {
        PopupCallBlock call{uint16_t(POPUP_LIST_NUMBER + 1), uint16_t(item != nullptr ? item->row : 0),
                            nullptr, list};
        list[0].open(&call);
    }
    LayoutPopup(list, column, row);
    // Clears the highlight section so RemoveHighlight restores nothing until a row is highlighted.
    ResetScreenSection(kHighlightSection);
    g_highlight = -1;
    g_popupOpen = true;
    DrawPopup();
}

// The answer of a pop-up menu function, as the loop takes it.
int32_t MapPopupResult(int32_t result) {
    // Results 1 and 9 close and continue, 2 and 7 close and give 2, and 6 closes and gives 6.
    // Result 8 redraws the list, which PopupStep had already restored, and keeps it open. Any
    // other value is fatal.
    switch (result) {
        case 1:
        case 9:
            ClosePopup();
            return 1;
        case 2:
        case 7:
            ClosePopup();
            return 2;
        case 6:
            ClosePopup();
            return 6;
        case 8:
            DrawPopup();
            return 1;
        default:
            FatalError("Error: unknown return value %d from menu function\n", result);
    }
}

int32_t PopupStep() {
    // The click latch counts down here on every frame, open pop-up or not, but only while the
    // buttons are up; 10 such frames clear it.
    const bool buttonDown = (g_buttons & 3) != 0;
    if (!buttonDown && g_clickLatch) {
        if (--g_clickCountdown <= 0) g_clickLatch = false;
    }
    if (!g_popupOpen) return 0;
    const bool insideList = g_mouseX >= g_popup.x && g_mouseX < g_popup.x + g_popup.w &&
                            g_mouseY >= g_popup.y && g_mouseY < g_popup.y + g_popup.h;
    // The row is the cursor's distance below the box top divided by the row height, so y 100, row
    // height 20 and cursor y 145 give row 2; rows past the last count as none.
    int row = insideList ? (g_mouseY - g_popup.y) / std::max<int>(g_popup.rowHeight, 1) : -1;
    if (row >= g_popup.rows) row = -1;
    if (row != g_highlight) {
        RemoveHighlight();
        // Only selectable rows get a highlight, but g_highlight follows every row so the highlight
        // is not redrawn each frame.
        if (row >= 0 && (g_popup.definition[row + 1].flags & POPUP_SELECTABLE) != 0) DrawHighlight(row);
        g_highlight = row;
    }
    // The list stays open while the cursor is inside its columns and within 32 pixels above or
    // below it; moving further away closes it with no result.
    const bool nearList = g_mouseX >= g_popup.x && g_mouseX < g_popup.x + g_popup.w &&
                          g_mouseY >= g_popup.y - 32 && g_mouseY < g_popup.y + g_popup.h + 32;
    if (!nearList) {
        ClosePopup();
        return 0;
    }
    if (row < 0) return 0;
    PopupEntry* entry = &g_popup.definition[row + 1];
    // A row's function runs once per press; the latch then blocks it until the buttons have been
    // released for the countdown.
    if (entry->function == nullptr || !buttonDown || g_clickLatch) return 0;
    // The screen under the list is restored before the function runs, so what it draws is not
    // covered by the list; result 8 redraws the list afterwards.
    RestorePopupSections();
    PopupCallBlock call{uint16_t(g_popup.number + 1), uint16_t(row), &g_popup, entry};
    const int32_t result = entry->function(&call);
    g_clickLatch = true;
    g_clickCountdown = kClickCountdown;
    return MapPopupResult(result);
}

// ---- Results ---------------------------------------------------------------

// Handler results as the loop takes them: 7 as 2, 8 and 9 as 1.
int32_t MapHandlerResult(int32_t result) {
    // Results 0 to 6 pass unchanged; a negative result or one above 9 is fatal.
    if (result == 7) return 2;
    if (result == 8 || result == 9) return 1;
    if (result < 0 || result > 9) FatalError("Error: unknown return value %d from menu function\n", result);
    return result;
}

// ---- The stack ----------------------------------------------------------------

void PushNow(const MenuItem* table) {
    // Grows the stack one record at a time until it reaches the new depth, then clears the entry.
    ++g_depth;
    while (g_stack.count <= g_depth) AppendRecord(g_stack);
    StackEntry& entry = g_stack.data[g_depth];
    entry = StackEntry{};
    entry.table = table;
    // Known from the start, so that a table closed before its first walk
    // (a window close) still runs its exit function.
    const MenuItem* end = table;
    while (end->type != MI_END) ++end;
    entry.exitFunction = reinterpret_cast<MenuExitFunction>(const_cast<void*>(end->data));
    entry.endHandler = end->handler;
    // Stops any text input and forgets the hover item; g_firstEntry makes the next walk a full
    // first walk of the new table.
    StopTextInput(0);
    g_hover = 0;
    g_firstEntry = 1;
}

void CloseTop() {
    // The exit function is read before the pop and called after it, so it runs with the table
    // below already on top. That table then gets a full first walk.
    const MenuExitFunction exit = g_stack.data[g_depth].exitFunction;
    --g_depth;
    if (exit != nullptr) exit();
    g_hover = 0;
    g_firstEntry = 1;
}

// A window close: the field is cancelled and every table closes.
int32_t CloseForWindow() {
    // Typing in progress is cancelled, any pop-up closed and every table popped with its exit
    // function; MenuOption is set and result 6 ends the loops.
    if (IsTextInputActive()) CancelTextInput();
    ClosePopup();
    while (g_depth >= 0) CloseTop();
    MenuOption = kScreenQuit;
    return 6;
}

// ---- Walking --------------------------------------------------------------------

void ApplySetter(unsigned type, uint32_t value, bool* applied) {
    *applied = true;
    const int32_t v = int32_t(value);
    switch (type) {
        case MI_FONT:
        case MI_FONT_VAR:
            SetFont(int16_t(v));
            break;
        case MI_TEXT_COLOUR:
        case MI_TEXT_COLOUR_VAR:
            SetDrawParam(1, v);
            break;
        case MI_COLOUR:
        case MI_COLOUR_VAR:
            SetDrawParam(2, v);
            break;
        case MI_NUMBER_TYPE:
        case MI_NUMBER_TYPE_VAR:
            SetDrawParam(3, v);
            break;
        case MI_PARAM0:
        case MI_PARAM0_VAR:
            SetDrawParam(0, v);
            break;
        case MI_SET_ROW:
            g_rowCounter = int16_t(v);
            break;
        case MI_WRAP_PARAM:
            g_wrapParam = int16_t(v);
            break;
        case MI_BUTTON_STYLE:
        case MI_BUTTON_STYLE_VAR:
            SetDrawParam(4, v);
            break;
        case MI_PARAM5:
        case MI_PARAM5_VAR:
            SetDrawParam(5, v);
            break;
        case MI_PARAM6:
        case MI_PARAM6_VAR:
            SetDrawParam(6, v);
            break;
        case MI_ALPHA:
        case MI_ALPHA_VAR:
            SetDrawParam(7, v);
            break;
        case MI_PARAM8:
        case MI_PARAM8_VAR:
            SetDrawParam(8, v);
            break;
        case MI_PARAM9:
        case MI_PARAM9_VAR:
            SetDrawParam(9, v);
            break;
        default:
            *applied = false;
            break;
    }
}

void WalkGroup(const MenuItem* item, int16_t xOffset, int16_t yOffset, int16_t mode) {
    // The table comes from data directly or through a variable holding its address; a null table
    // walks no rows but still takes a group number.
    const bool byVariable = item->type == MI_GROUP_VAR || item->type == MI_ROW_GROUP_VAR;
    const bool horizontal = item->type == MI_ROW_GROUP || item->type == MI_ROW_GROUP_VAR;
    const MenuItem* table = byVariable ? *static_cast<const MenuItem* const*>(item->data)
                                       : static_cast<const MenuItem*>(item->data);
    // A w of 0 means the row count set by SetMenuListRows.
    const int rows = item->w == 0 ? g_listRows : item->w;
    // The group number is fixed before the rows walk, so every hot item of the group shares it
    // while nested groups take later numbers.
    const int16_t group = g_groupCounter;
    if (table != nullptr) {
        for (int row = 0; row < rows; ++row) {
            // Each row steps by h, across for row groups and down for others: y 40, h 12 and 3
            // rows put the rows at 40, 52 and 64.
            const int16_t x = int16_t(xOffset + item->x + (horizontal ? row * item->h : 0));
            const int16_t y = int16_t(yOffset + item->y + (horizontal ? 0 : row * item->h));
            ++g_groupDepth;
            int16_t column = 0;
            for (const MenuItem* sub = table; sub->type != MI_END; ++sub, ++column)
                ActOnType(sub, group, x, y, column, int16_t(row), mode);
            --g_groupDepth;
        }
    }
    ++g_groupCounter;
}

void Walk(int32_t r) {
    // The hot list restarts each walk, so item numbers always refer to the latest walk.
    g_walking = true;
    g_pending = nullptr;
    g_hot.count = 0;
    g_pastMarker = false;
    if (r == 4) g_firstEntry = 1;
    // A first walk or result 4 gives mode 0, where the save marker restores the whole screen.
    // Result 5 gives mode 1, where each item past the marker restores its own rectangle. Result 3
    // gives mode 2, which draws over the screen without restoring.
    const int16_t mode = g_firstEntry != 0 ? 0 : r == 5 ? 1 : r == 3 ? 2 : 0;
    // Animations are registered afresh on a first walk.
    if (g_firstEntry != 0) g_anims.count = 0;
    // Later walks count animations again from 0 so each one meets the record registered for it.
    g_animCursor = 0;
    g_groupCounter = 0;
    g_groupDepth = 0;
    g_rowCounter = -1;
    const MenuItem* item = g_stack.data[g_depth].table;
    // The loop leaves item on the MI_END record, read again below.
    for (; item->type != MI_END; ++item) ActOnType(item, g_groupCounter, 0, 0, 0, g_rowCounter, mode);
    // The screen function may have closed the engine's stack (a window close).
    if (g_depth < 0) return;
    StackEntry& entry = g_stack.data[g_depth];
    // Exit function and end handler are read again from MI_END so this entry matches what the walk
    // just saw.
    entry.state = 3;
    entry.itemCount = uint16_t(g_hot.count);
    entry.exitFunction = reinterpret_cast<MenuExitFunction>(const_cast<void*>(item->data));
    entry.endHandler = item->handler;
}

void ResetRunState() {
    // Called by StartMenu before its loop, so no pop-up, latch, click or drag carries over from an
    // earlier run.
    ResetScreenSection(kPopupSection);
    g_highlight = -1;
    g_hot.count = 0;
    g_anims.count = 0;
    g_timers.count = 0;
    g_popupOpen = false;
    g_clickLatch = false;
    g_clickCountdown = kClickCountdown;
    g_clicked = 0;
    g_dragItem = 0;
    g_dragScroll = nullptr;
}

// The busy shape while text is being typed.
void DrawFrameCursor() {
    // BusyCursorNest is raised only around this draw, so the busy shape shows while typing without
    // staying nested.
    if (IsTextInputActive() != 0) {
        ++BusyCursorNest;
        DrawCursor();
        --BusyCursorNest;
    } else {
        DrawCursor();
    }
}

// Set by a hover handler during HitTest and read by RunTopTable in the same frame.
int32_t g_hoverResult = 0;

// The hit test: the item number of a press (or of a thumb drag that moved
// the list), minus the item number under a resting cursor, 0 for none.
int HitTest() {
    g_hoverResult = 0;
    // Nothing is hit while a pop-up is open or the click latch holds.
    if (g_popupOpen || g_clickLatch) return 0;
    const bool down = (g_buttons & 3) != 0;
    const bool newPress = down && !g_buttonWait;
    if (!down) g_buttonWait = false;

    // During a drag the thumb follows the cursor: first = start first + moved pixels × total /
    // length, clamped. With length 100, total 50 and start first 10, moving 20 pixels gives 20. A
    // change returns the bar's item number so its handler runs; releasing ends the drag.
    if (g_dragItem != 0) {
        MenuHotItem& bar = g_hot.data[g_dragItem - 1];
        ScrollRecord* s = static_cast<ScrollRecord*>(const_cast<void*>(bar.address));
        if (!down || s == nullptr) {
            g_dragItem = 0;
            g_dragScroll = nullptr;
        } else {
            const bool vertical = bar.kind == HOT_SCROLL_VERTICAL;
            const int length = std::max<int>(vertical ? bar.h : bar.w, 1);
            const int pos = vertical ? g_mouseY - bar.y : g_mouseX - bar.x;
            const int first =
                std::clamp(g_dragStartFirst + (pos - g_dragStartPos) * s->total / length, 0, MaxFirst(*s));
            if (first != s->first) {
                s->first = int16_t(first);
                return g_dragItem;
            }
            return -g_dragItem;
        }
    }

    int hit = 0;
    // The first hot item in walk order that holds the cursor wins, so earlier items lie on top of
    // later ones.
    for (int i = 0; i < g_hot.count; ++i) {
        const MenuHotItem& item = g_hot.data[i];
        if (g_mouseX >= item.x && g_mouseX < item.x + item.w && g_mouseY >= item.y &&
            g_mouseY < item.y + item.h) {
            hit = i + 1;
            break;
        }
    }

    // Hover items hear when the cursor enters and leaves them.
    const int hoverHit = hit != 0 && g_hot.data[hit - 1].kind == HOT_HOVER ? hit : 0;
    // Leaving and entering happen on separate frames: when a hover item is left, its handler runs
    // and the frame ends, and the new item is entered next time. The count check covers a shorter
    // hot list after a rewalk.
    if (hoverHit != g_hover) {
        if (g_hover != 0 && g_hover <= g_hot.count) {
            MenuHotItem& old = g_hot.data[g_hover - 1];
            old.hoverState = HOVER_LEFT;
            g_hover = 0;
            if (old.handler != nullptr) g_hoverResult = MapHandlerResult(old.handler(&old));
            old.hoverState = HOVER_SETTLED;
            return 0;
        }
        g_hover = hoverHit;
        MenuHotItem& entered = g_hot.data[hoverHit - 1];
        entered.hoverState = HOVER_ENTERED;
        if (entered.handler != nullptr) g_hoverResult = MapHandlerResult(entered.handler(&entered));
        entered.hoverState = HOVER_SETTLED;
        return 0;
    }

    // Without a new press, a cursor resting on an item gives its negative number.
    if (!newPress) return hit != 0 ? -hit : 0;
    g_buttonWait = true;
    if (hit == 0) return 0;
    MenuHotItem& item = g_hot.data[hit - 1];
    // A press on the thumb starts a drag and returns the hit. A press elsewhere on the bar pages
    // toward it by visible - 1 rows, at least 1, clamped, so 5 visible rows page by 4. A null
    // record just returns the hit.
    if (item.kind == HOT_SCROLL_VERTICAL || item.kind == HOT_SCROLL_HORIZONTAL) {
        ScrollRecord* s = static_cast<ScrollRecord*>(const_cast<void*>(item.address));
        if (s == nullptr) return hit;
        const bool vertical = item.kind == HOT_SCROLL_VERTICAL;
        const int length = vertical ? item.h : item.w;
        const int pos = vertical ? g_mouseY - item.y : g_mouseX - item.x;
        int thumbStart = 0, thumbEnd = length;
        // When no thumb can be sized, the whole length counts as thumb, so any press starts a
        // drag.
        if (s->total > 0 && s->visible <= s->total) {
            thumbStart = length * s->first / s->total;
            thumbEnd = length * (s->first + s->visible) / s->total;
        }
        if (pos >= thumbStart && pos < thumbEnd) {
            g_dragItem = hit;
            g_dragScroll = s;
            g_dragStartPos = pos;
            g_dragStartFirst = s->first;
        } else {
            const int step = s->visible > 1 ? s->visible - 1 : 1;
            s->first = int16_t(std::clamp(s->first + (pos < thumbStart ? -step : step), 0, MaxFirst(*s)));
        }
    }
    return hit;
}

void StartPressAnimation(const MenuHotItem& item) {
    // Only a halted press or bounce animation restarts at frame 0 running forwards; an animation
    // number of -1 means none.
    if (item.animation < 0 || item.animation >= g_anims.count) return;
    Animation& a = g_anims.data[item.animation];
    if ((a.kind == 3 || a.kind == 4) && a.runState == RUN_STOPPED) {
        a.runState = RUN_FORWARDS;
        a.frame = 0;
        a.countdown = a.delay;
    }
}

// Holds back a click's handler until its press animation has run forwards and back. Running
// forwards answers false; running backwards takes one step and answers true only on the step that
// halts it. No animation, or another kind, answers true.
bool PressAnimationFinished(const MenuHotItem& item) {
    if (item.animation < 0 || item.animation >= g_anims.count) return true;
    Animation& a = g_anims.data[item.animation];
    if (a.kind != 3 && a.kind != 4) return true;
    if (a.runState == RUN_FORWARDS) return false;
    if (a.runState == RUN_BACKWARDS) return StepAnimation(item.animation) == 0;
    return true;
}

int32_t ActOnClickedItem() {
    const int number = g_clicked;
    // A hot list rebuilt since the press may no longer hold the item; the click is then dropped.
    if (number > g_hot.count) {
        g_clicked = 0;
        return 0;
    }
    MenuHotItem& item = g_hot.data[number - 1];
    if (!PressAnimationFinished(item) || g_popupOpen || g_clickLatch) return 0;
    // A scroll bar's handler runs on every step of a thumb drag, which the
    // latch would stop until the button is let go.
    const bool scrollBar = item.kind == HOT_SCROLL_VERTICAL || item.kind == HOT_SCROLL_HORIZONTAL;
    // Every other item latches the click here, before its handler or pop-up runs.
    if (!scrollBar) g_clickLatch = true;
    g_clicked = 0;
    // An item with an attached pop-up list opens it instead of calling its handler.
    if (item.popup != nullptr) {
        OpenPopupList(item.popup, -1, -1, &item);
        return 0;
    }
    if (item.handler == nullptr) return 0;
    return MapHandlerResult(item.handler(&item));
}

void ReadFrameInput() {
    // Keys are read only while the keyboard is running; the mouse is read every frame.
    if (KeyboardIsRunning()) {
        ReadKeyIntoLastKey();
        g_key = GetLastKey();
    }
    UpdateMouse(&g_mouseX, &g_mouseY, &g_buttons);
}

// Steps 1 to 6 of the loop for the table on top of the stack.
int32_t RunTopTable(int32_t r) {
    // Setting g_buttonWait means a button still held from the previous table is not read as a new
    // press.
    g_hover = 0;
    g_buttonWait = true;
    Walk(r);
    if (g_depth < 0) return 6;
    r = 0;
    // A push made during the walk skips this first update; the loop pushes it on its first frame.
    if (g_pending == nullptr) {
        StepRunningAnimations();
        UpdateScreen();
    }
    g_walking = false;
    g_firstEntry = 0;

    // Frames run until something asks for a first walk (a push, a pop or SetMenuFirstEntry) or the
    // result is 2 to 6. Each frame handles only one of text input, a deferred push, a hit test or
    // a waiting click.
    while (g_firstEntry == 0 && !(r >= 2 && r <= 6)) {
        const uint32_t now = Ticks();
        g_frameTime = int32_t(now - g_lastFrame);
        g_lastFrame = now;
        DrawFrameCursor();
        WaitTickAndPoll();
        RestoreUnderCursor();
        if (WinCloseRequested()) return CloseForWindow();

        g_frameResult = 0;
        StepRunningAnimations();
        if (g_frameResult != 0) r = MapHandlerResult(g_frameResult);

        if (IsTextInputActive() != 0) {
            const int16_t outcome = UpdateTextInput();
            // When typing finishes either way, EndTextInput's answer becomes the frame's result.
            if (outcome != TEXT_INPUT_EDITING) r = MapHandlerResult(EndTextInput());
        } else if (g_pending != nullptr && !g_walking) {
            const MenuItem* table = g_pending;
            g_pending = nullptr;
            // PushNow sets g_firstEntry, so the loop ends and StartMenu walks the new table.
            PushNow(table);
        } else if (g_clicked == 0) {
            const int hit = HitTest();
            // A hover handler's mapped result stands as the frame's result.
            if (g_hoverResult != 0) r = g_hoverResult;
            if (hit > 0) {
                g_clicked = hit;
                StartPressAnimation(g_hot.data[hit - 1]);
            }
        } else {
            const int32_t result = ActOnClickedItem();
            if (result != 0) r = result;
        }
        // A handler may have closed every table; the loop then stops, with 6 if no result was set.
        if (g_depth < 0) return r != 0 ? r : 6;
        // The pop-up only runs when nothing else set a result this frame.
        if (r == 0) r = PopupStep();
        ReadFrameInput();
        // Results 0 and 1 only continue the loop, so they are cleared before the next frame.
        if (r <= 1) r = 0;
    }
    // Result 6 pops the top table, so StartMenu runs the one below.
    if (g_firstEntry == 0 && r == 6 && g_depth >= 0) CloseTop();
    return r;
}

}  // namespace

// ---- Items ------------------------------------------------------------------------

uint32_t GetVarsFromMI(const MenuItem* item, const void* data, const void** address) {
    // MENU_VALUE_NONE means no value. Immediate values are the pointer's own bits cut to 32,
    // 16-bit variables are sign extended, and icon records give their second word. Sized numbers
    // map INT8_MIN, 0xFF, INT16_MIN and 0xFFFF to MENU_VALUE_NONE. Four-byte values are copied
    // with memcpy, so they need no alignment. The address is only stored when the caller asks for
    // it.
    const void* addr = nullptr;
    uint32_t value = MENU_VALUE_NONE;
    switch (RuleOf(item->type)) {
        case Rule::Immediate:
            value = uint32_t(reinterpret_cast<uintptr_t>(data));
            break;
        case Rule::Var16:
            value = uint32_t(int32_t(*static_cast<const int16_t*>(data)));
            break;
        case Rule::IconRecord:
            addr = data;
            value = data != nullptr ? uint32_t(int32_t(static_cast<const int16_t*>(data)[1])) : 0;
            break;
        case Rule::IconRecordVar: {
            const int16_t* record = *static_cast<const int16_t* const*>(data);
            addr = record;
            value = record != nullptr ? uint32_t(int32_t(record[1])) : 0;
            break;
        }
        case Rule::Address:
            addr = data;
            value = 0;
            break;
        case Rule::StringVar:
            addr = *static_cast<const char* const*>(data);
            value = 0;
            break;
        case Rule::SByte: {
            const int8_t b = *static_cast<const int8_t*>(data);
            value = b == INT8_MIN ? MENU_VALUE_NONE : uint32_t(int32_t(b));
            break;
        }
        case Rule::UByte: {
            const uint8_t b = *static_cast<const uint8_t*>(data);
            value = b == 0xFF ? MENU_VALUE_NONE : b;
            break;
        }
        case Rule::SWord: {
            const int16_t w = *static_cast<const int16_t*>(data);
            value = w == INT16_MIN ? MENU_VALUE_NONE : uint32_t(int32_t(w));
            break;
        }
        case Rule::UWord: {
            const uint16_t w = *static_cast<const uint16_t*>(data);
            value = w == 0xFFFF ? MENU_VALUE_NONE : w;
            break;
        }
        case Rule::Long:
            std::memcpy(&value, data, sizeof value);
            break;
        case Rule::None:
            break;
        case Rule::Invalid:
            Abort(__LINE__, "GetVarsFromMI(): invalid data type encountered [%u]", item->type);
    }
    if (address != nullptr) *address = addr;
    return value;
}

void CoordsCode(const MenuItem* item, uint32_t value, int16_t* x, int16_t* y, int16_t* w, int16_t* h,
                uint16_t* align) {
    // The item's w doubles as its alignment code for most types; the branches below replace sizes
    // measured from content and give rectangle items a top-left alignment.
    const unsigned type = item->type;
    *x = item->x;
    *y = item->y;
    *w = item->w;
    *h = item->h;
    *align = uint16_t(item->w);
    if (!IsKnownType(type))
        Abort(__LINE__, "CoordsCode(): error, an unsupported case has been encountered [%u]", type);
    if (IsIconType(type)) {
        *w = *h = 0;
        const int16_t icon = int16_t(value);
        // Only icons from 1 to END_ICON - 1 are measured; anything else keeps a size of 0.
        if (value != MENU_VALUE_NONE && icon > 0 && icon < END_ICON) GetIconSizeScaled(icon, w, h);
    } else if (type == MI_TEXT || type == MI_TEXT_VAR) {
        *w = *h = 0;
        // Text ids that draw nothing keep a size of 0, so they cannot be hit.
        if (!TextIdDrawsNothing(value)) GetTextNoSize(int16_t(value), w, h);
    } else if (type == MI_STRING || type == MI_STRING_VAR) {
        // Sized like the text-id items, so that a handler on them can be hit.
        const char* text =
            type == MI_STRING
                ? static_cast<const char*>(item->data)
                : (item->data != nullptr ? *static_cast<const char* const*>(item->data) : nullptr);
        *w = *h = 0;
        if (text != nullptr) GetTextSize(text, w, h);
    } else if (type >= MI_NUMBER && type <= MI_NUMBER_I32) {
        // Sized by their text too: with no size a number with a handler
        // could never be clicked.
        *w = *h = 0;
        // Sized from the text Number2Str makes of the value; MENU_VALUE_NONE keeps a size of 0.
        if (value != MENU_VALUE_NONE) GetTextSize(Number2Str(int32_t(value)), w, h);
    } else if ((type >= MI_LINE && type <= MI_HOT_RECT_ADDRESS) || type == MI_CUSTOM ||
               (type >= MI_HOVER_AREA && type <= MI_AREA_LONG)) {
        // Top left for the address forms and the long area too: their width
        // read as an alignment code would move their rectangles by its bits.
        *align = JUSTIFY_LEFT_TOP;
    } else if (type >= MI_BUTTON_TEXT && type <= MI_BUTTON_TEXT_VAR) {
        *align = JUSTIFY_LEFT_TOP;
        int16_t textWidth = 0, textHeight = 0;
        GetTextSize(ButtonText(item, value), &textWidth, &textHeight);
        // Buttons with no size of their own fit their label plus 2 pixels each side: text 40 by 12
        // gives 44 by 16.
        if (*w < 1) *w = int16_t(textWidth + 4);
        if (*h < 1) *h = int16_t(textHeight + 4);
    }
}

void ShowAnItem(const MenuItem* item, int x, int y, int w, int h, uint16_t align, uint32_t value,
                const void* address) {
    const unsigned type = item->type;
    // Setters and control items never get here, because ActOnType returns for them first; any
    // other type without a case aborts.
    switch (type) {
        case MI_ICON_BOUNCE:
        case MI_ICON_BOUNCE_VAR:
        case MI_ICON:
        case MI_ICON_VAR:
        case MI_ICON_LOOP:
        case MI_ICON_LOOP_VAR:
        case MI_ICON_PATH:
        case MI_ICON_PATH_VAR:
        case MI_ICON_ONCE:
        case MI_ICON_ONCE_VAR:
        case MI_ICON_PRESS:
        case MI_ICON_PRESS_VAR:
        case MI_ICON_HOVER:
        case MI_ICON_HOVER_VAR: {
            const int16_t icon = int16_t(value);
            if (value != MENU_VALUE_NONE && icon > 0 && icon < END_ICON) DrawIcon(x, y, icon, align);
            break;
        }
        case MI_BACKGROUND:
        case MI_BACKGROUND_VAR:
            ShowMenuBackground(int16_t(value));
            break;
        case MI_TEXT:
        case MI_TEXT_VAR:
            if (!TextIdDrawsNothing(value)) DrawTextNoAt(x, y, int16_t(value), align);
            break;
        case MI_STRING:
            if (item->data != nullptr) DrawTextAddrAt(x, y, static_cast<const char*>(item->data), align);
            break;
        case MI_STRING_VAR:
            if (address != nullptr) DrawTextAddrAt(x, y, static_cast<const char*>(address), align);
            break;
        case MI_NUMBER:
        case MI_NUMBER_I8:
        case MI_NUMBER_U8:
        case MI_NUMBER_I16:
        case MI_NUMBER_U16:
        case MI_NUMBER_I32:
            if (value != MENU_VALUE_NONE) DrawNumberAt(x, y, int32_t(value), align);
            break;
        case MI_LINE:
        case MI_LINE_ADDRESS:
            DrawRelLine(x, y, w, h);
            break;
        case MI_BOX:
        case MI_BOX_ADDRESS:
            DrawBox(x, y, w, h);
            break;
        case MI_FILL:
        case MI_FILL_ADDRESS:
            DrawSolidRect(x, y, w, h);
            break;
        // Hot rectangles and areas only exist to be hit and draw nothing.
        case MI_HOT_RECT:
        case MI_HOT_RECT_ADDRESS:
        case MI_HOVER_AREA:
        case MI_AREA:
        case MI_AREA_LONG:
            break;
        case MI_CUSTOM:
            if (item->data != nullptr)
                reinterpret_cast<MenuPainter>(const_cast<void*>(item->data))(x, y, w, h);
            break;
        case MI_SCROLL_HORIZONTAL:
        case MI_SCROLL_VERTICAL:
            // The address form gives the scroll record, which is null when the item's address is
            // null.
            DrawScrollBar(type == MI_SCROLL_VERTICAL, x, y, w, h, static_cast<const ScrollRecord*>(address));
            break;
        case MI_ANIMATION: {
            const MenuTimerRecord* record = static_cast<const MenuTimerRecord*>(address);
            // The value here is the frame number ActOnType passes from the animation.
            if (record != nullptr && record->function != nullptr) record->function(int16_t(value));
            break;
        }
        case MI_WRAPPED_TEXT:
        case MI_WRAPPED_TEXT_VAR: {
            const char* text =
                type == MI_WRAPPED_TEXT
                    ? static_cast<const char*>(item->data)
                    : (item->data != nullptr ? *static_cast<const char* const*>(item->data) : nullptr);
            // The item's h and the current wrap parameter go to DrawWrappedText with the text.
            if (text != nullptr) DrawWrappedText(x, y, text, align, g_wrapParam, h);
            break;
        }
        case MI_BUTTON_TEXT:
        case MI_BUTTON_STRING:
        case MI_BUTTON_STRING_VAR:
        case MI_BUTTON_TEXT_VAR:
            DrawLabelledButton(x, y, w, h, ButtonText(item, value));
            break;
        default:
            AbortError(kModule, __LINE__, "ShowAnItem(): invalid display item");
    }
}

void ActOnType(const MenuItem* item, int16_t group, int16_t xOffset, int16_t yOffset, int16_t column,
               int16_t row, int16_t mode) {
    // One item of the walk: checks, control items, value reading, setters, sizing, animation
    // bookkeeping, drawing and hot-item registration, in that order.
    const unsigned type = item->type;
    const bool inGroup = g_groupDepth > 0;
    // A handler on a type that cannot be hot aborts here, before anything is drawn.
    if (inGroup && BannedInGroup(type)) Abort(__LINE__, "ActOnType(): invalid table item: [%u]", type);
    if (item->handler != nullptr && !CanBeHot(type))
        AbortError(kModule, __LINE__, "ActOnType(): invalid hotspot item");

    switch (type) {
        case MI_SCREEN:
            if (item->data != nullptr) reinterpret_cast<MenuScreenFunction>(const_cast<void*>(item->data))();
            return;
        case MI_SAVE_MARKER:
            // On a first walk the marker saves the whole screen. Later mode 0 walks restore it, so
            // items past the marker redraw on a clean copy.
            if (g_firstEntry != 0) {
                SaveScreen();
            } else if (mode == 0) {
                RestoreRectFromBuffer(0, 0, MenuScreenWidth(), MenuScreenHeight());
            }
            g_pastMarker = true;
            return;
        case MI_GROUP:
        case MI_GROUP_VAR:
        case MI_ROW_GROUP:
        case MI_ROW_GROUP_VAR:
            WalkGroup(item, xOffset, yOffset, mode);
            return;
        case MI_NOTHING:
            return;
        case MI_POPUP:
            // MI_POPUP attaches its list to the most recent hot item, so it must follow an item
            // with a handler.
            if (g_hot.count == 0) AbortError(kModule, __LINE__, "ActOnType(): invalid hotspot item");
            g_hot.data[g_hot.count - 1].popup = static_cast<PopupEntry*>(const_cast<void*>(item->data));
            return;
        default:
            break;
    }

    const void* data = item->data;
    // Row 0 and items outside groups read their data unshifted.
    if (inGroup && DataStrides(type) && row > 0)
        data = static_cast<const uint8_t*>(data) + ptrdiff_t(row) * ptrdiff_t(item->h);
    const void* address = nullptr;
    uint32_t value = GetVarsFromMI(item, data, &address);
    // Plain numbers in a group count up by row: a value of 1 shows 3 in row 2.
    if (type == MI_NUMBER && inGroup) value += uint32_t(row);

    bool applied = false;
    ApplySetter(type, value, &applied);
    if (applied) return;

    int16_t x = 0, y = 0, w = 0, h = 0;
    uint16_t align = 0;
    CoordsCode(item, value, &x, &y, &w, &h, &align);
    x = int16_t(x + xOffset);
    y = int16_t(y + yOffset);
    // For types that need one, an alignment code whose low four bits are 0 aborts.
    if (NeedsAlignment(type) && (align & 15) == 0)
        AbortError(kModule, __LINE__, "ActOnType(): invalid align type");

    // A first walk draws everything; later walks draw only items past the save marker.
    const bool draws = g_firstEntry != 0 || g_pastMarker;
    // Painters read this through MenuPaintRow; a top-level row of -1 reads as 0.
    g_itemRow = row < 0 ? int16_t(0) : row;
    int animation = -1;
    const int kind = AnimationKind(type);
    if (kind >= 0) {
        // The cursor moves on for every animated item on every walk, drawn or not, so indices stay
        // matched to the records made on the first walk; a later walk with more animated items
        // aborts.
        animation = g_animCursor++;
        if (g_firstEntry != 0) {
            RegisterAnimation(kind, item, x, y, w, h, align, address);
        } else if (animation >= g_anims.count) {
            AbortError(kModule, __LINE__, "Error, AnimNum is greater than NumAnimates @ ActOnType()");
        }
    }

    // In mode 1, each drawn item past the marker first restores its own rectangle, except
    // backgrounds and items without a size.
    if (draws && type != MI_BACKGROUND && type != MI_BACKGROUND_VAR && mode == 1 && g_pastMarker && w > 0 &&
        h > 0)
        RestoreRectAligned(x, y, w, h, align);
    if (draws) {
        if (animation >= 0) {
            const Animation& a = g_anims.data[animation];
            // Timer animations draw with their frame number. Icon animations draw their current
            // frame at their own anchor, which only paths move, and fall back to the item's value
            // when the frame has no icon.
            if (kind == 6) {
                ShowAnItem(item, x, y, w, h, align, uint32_t(a.frame), address);
            } else {
                const int16_t icon = AnimationIcon(a);
                ShowAnItem(item, a.x, a.y, w, h, align, icon > 0 ? uint32_t(icon) : value, address);
            }
        } else {
            ShowAnItem(item, x, y, w, h, align, value, address);
        }
    }

    // Only items with a handler become hot. Their rectangle is moved to its top-left through
    // AlignPoint, and group, row and column are cut to 8 bits.
    if (item->handler == nullptr) return;
    MenuHotItem& hot = AppendRecord(g_hot);
    int left = x, top = y;
    AlignPoint(&left, &top, w, h, align);
    hot.x = int16_t(left);
    hot.y = int16_t(top);
    hot.w = w;
    hot.h = h;
    hot.handler = item->handler;
    hot.group = uint8_t(group);
    hot.row = uint8_t(row);
    hot.column = uint8_t(column);
    hot.animation = int8_t(animation);
    // A plain hot rectangle passes its data field itself as the handler's value.
    hot.value = type == MI_HOT_RECT ? uint32_t(reinterpret_cast<uintptr_t>(item->data)) : value;
    hot.address = address;
    hot.kind = type == MI_HOVER_AREA          ? HOT_HOVER
               : type == MI_SCROLL_VERTICAL   ? HOT_SCROLL_VERTICAL
               : type == MI_SCROLL_HORIZONTAL ? HOT_SCROLL_HORIZONTAL
                                              : HOT_PLAIN;
}

// ---- Running -------------------------------------------------------------------------

int32_t PushItemTable(const MenuItem* table) {
    // During a walk the push is deferred and made by the frame loop after the walk; 1 is returned
    // either way.
    if (!g_ready) return MENU_NOT_READY;
    if (g_walking) {
        g_pending = table;
        return 1;
    }
    PushNow(table);
    return 1;
}

// Runs tables until the depth falls below the depth at entry, so a call with no table open returns
// 0 at once. Afterwards the hot, animation and timer lists shrink back to one record, while the
// stack keeps its size.
int32_t StartMenu() {
    if (!g_ready) return MENU_NOT_READY;
    ResetRunState();
    const int16_t base = g_depth;
    int32_t r = 0;
    g_lastFrame = Ticks();
    if (base >= 0) {
        while (g_depth >= base) {
            r = RunTopTable(r);
            // A window close seen after a table returns closes everything and gives 6.
            if (WinCloseRequested() && g_depth >= 0) r = CloseForWindow();
        }
    }
    ShrinkList(g_hot);
    ShrinkList(g_anims);
    ShrinkList(g_timers);
    ClosePopup();
    ResetScreenSection(kPopupSection);
    return r;
}

// Runs a pop-up on its own until it closes, through a row function, a window close or the cursor
// moving away. Its result is the last nonzero PopupStep result, 1 if none.
int32_t RunSubMenu(PopupEntry* popup, int16_t column, int16_t row) {
    if (!g_ready) return MENU_NOT_READY;
    ClosePopup();
    OpenPopupList(popup, column, row, nullptr);
    UpdateScreen();
    int32_t result = 1;
    while (g_popupOpen) {
        DrawCursor();
        WaitTickAndPoll();
        RestoreUnderCursor();
        if (WinCloseRequested()) {
            ClosePopup();
            break;
        }
        const int32_t r = PopupStep();
        if (r != 0) result = r;
        ReadFrameInput();
    }
    UpdateScreen();
    return result;
}

// Returns the first-walk flag, or MENU_NOT_READY before MenuEngineStart.
int32_t IsMenuFirstEntry() { return g_ready ? g_firstEntry : MENU_NOT_READY; }

// Setting 1 from a handler ends the frame loop, so the top table is walked again in full; the
// hover item is forgotten so it is entered afresh.
int32_t SetMenuFirstEntry(int16_t value) {
    if (!g_ready) return MENU_NOT_READY;
    g_firstEntry = value;
    if (value == 1) g_hover = 0;
    return 0;
}

int32_t GetMenuButtons() { return g_ready ? int32_t(g_buttons) : MENU_NOT_READY; }

// Must be set before the walk that meets a group with w 0.
int32_t SetMenuListRows(int16_t rows) {
    if (!g_ready) return MENU_NOT_READY;
    g_listRows = rows;
    return 0;
}

// Read right after animations step in the same frame and cleared each frame, so a timer function
// can end the loop this way.
int32_t SetMenuFrameResult(int16_t result) {
    if (!g_ready) return MENU_NOT_READY;
    g_frameResult = result;
    return 0;
}

// Walks the top table once outside the frame loop, clears the first-walk flag and returns the
// number of hot items found; with no table open it returns 0.
int32_t MenuWalkTopTable(int32_t result) {
    if (!g_ready) return MENU_NOT_READY;
    if (g_depth < 0) return 0;
    Walk(result);
    g_walking = false;
    g_firstEntry = 0;
    return g_hot.count;
}

void MenuEngineStart() {
    // Each list starts with one zeroed record, and the stack starts empty.
    AllocateList(g_stack);
    AllocateList(g_timers);
    AllocateList(g_anims);
    AllocateList(g_hot);
    g_depth = -1;
    g_mouseY = 32;
    g_pending = nullptr;
    g_walking = false;
    g_firstEntry = 0;
    g_popupOpen = false;
    g_ready = true;
}

void MenuEngineStop() {
    // Frees every list and marks the engine not ready, so entry points return MENU_NOT_READY until
    // it starts again.
    FreeList(g_hot);
    FreeList(g_anims);
    FreeList(g_timers);
    FreeList(g_stack);
    g_depth = -1;
    g_popupOpen = false;
    g_ready = false;
}

bool MenuEngineReady() { return g_ready; }

// ---- Views for tests ------------------------------------------------------------------

const MenuItem* MenuViewTopTable() { return g_ready && g_depth >= 0 ? g_stack.data[g_depth].table : nullptr; }

int MenuViewDepth() { return g_depth; }

bool MenuViewClickLatched() { return g_clickLatch; }

// Overlap with half-open rectangles, so one that only touches an edge does not count: a hot item
// at x 0 with w 10 and a probe at x 10 miss.
bool MenuHotItemWithin(int x, int y, int w, int h) {
    if (!g_ready || g_hot.data == nullptr) return false;
    for (int i = 0; i < g_hot.count; ++i) {
        const MenuHotItem& item = g_hot.data[i];
        if (item.x < x + w && x < item.x + item.w && item.y < y + h && y < item.y + item.h) return true;
    }
    return false;
}

// Points into the hot list, so the next walk or append changes what it shows.
std::span<const MenuHotItem> MenuViewHotItems() {
    if (!g_ready || g_hot.data == nullptr) return {};
    return {g_hot.data, size_t(g_hot.count)};
}

// Row rectangles are stacked from g_popup.y, as PopupStep hit-tests them, and each carries a
// pointer into the pop-up definition.
std::vector<MenuPopupRowView> MenuViewPopupRows() {
    std::vector<MenuPopupRowView> rows;
    if (!g_popupOpen) return rows;
    for (int i = 0; i < g_popup.rows; ++i) {
        rows.push_back({g_popup.x, int16_t(g_popup.y + i * g_popup.rowHeight), g_popup.w, g_popup.rowHeight,
                        &g_popup.definition[i + 1]});
    }
    return rows;
}

const OpenPopup* MenuViewOpenPopup() { return g_popupOpen ? &g_popup : nullptr; }

// Row of the item ActOnType last handled, read by painters while they draw.
int16_t MenuPaintRow() { return g_itemRow; }
