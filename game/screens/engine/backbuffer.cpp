/*
 * Keeps a software copy of the menu screen (the back buffer) in the screen's own pixel format,
 * plus a saved copy of the same size, and draws into it: solid, gradient and translucent fills,
 * keyed images, coverage masks, lines and single pixels. Each drawing call marks the cells it
 * touched in MenuDirtyCells, and FlushDirtyCells merges those cells into rectangles and copies
 * only them to the screen. MenuSetScreenFormat must run before AllocScreenBuffers, since it sets
 * the size, bytes per pixel and channel layout that every address and pixel conversion here reads.
 * Translucency on 16-bit screens goes through cached 65536-entry lookup tables held in a fixed set
 * of slots, and the wipes sweep rows from both edges towards the middle over a fixed tick budget.
 */
#include "game/screens/engine/backbuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/base/debug.h"
#include "core/base/trackedmemory.h"
#include "game/screens/engine/menuboxes.h"
#include "game/system/display2d.h"
#include "game/system/mainwindow.h"
#include "game/system/poll.h"
#include "game/system/tickclock.h"

// One byte per grid cell of MENU_CELL_SIZE pixels; nonzero means the cell is copied at the next
// flush. FlushDirtyCells, AllocScreenBuffers and ScreenWipeFromBuffer reset it to zero.
uint8_t MenuDirtyCells[MENU_GRID_ROWS][MENU_GRID_COLUMNS];
// Width x height x bytes-per-pixel bytes with rows packed back to back (stride RowBytes); null
// until AllocScreenBuffers, which RectOnScreen and PointOnScreen check before any drawing.
uint8_t* MenuBackBuffer = nullptr;
// Same size and layout as the back buffer; holds a snapshot for the Save and Restore calls.
uint8_t* MenuSavedScreen = nullptr;

namespace {

constexpr const char* kModule = "menupc";

// One cached blend table; its block is AutoFree, so the memory manager may
// take it back (the slot pointer then reads null: an empty slot).
struct ShadeTable {
    // The alpha and colour this table was built for; GetShadeTable matches on both.
    uint8_t alpha;
    uint16_t colour;
    // Tick of the last fill; GetShadeTable refills the slot with the smallest value when every
    // slot is taken.
    uint32_t fillTick;
    // Indexed by a 16-bit screen pixel, giving that pixel blended with the colour.
    uint16_t entries[65536];
};
ShadeTable* ShadeSlots[MENU_SHADE_SLOTS];

// One colour channel of the screen format.
struct Channel {
    // Position and width of the channel inside a pixel; mask holds the same bits in place.
    uint32_t shift;
    uint32_t bits;
    uint32_t mask;
};

struct ScreenState {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    ColFmt format{};
    Channel channels[3]{};  // red, green, blue
    // Union of the three channel masks; any pixel bits outside it are carried through blends
    // unchanged.
    uint32_t colourMask = 0;
    // True only when red, green and blue are all 8 bits, which enables the byte-wise blend paths.
    bool eightBitChannels = false;
    // The screen pixel ColConvRGB2Pixel gives for 255, 0, 255, 0, cut to its colour bits; image
    // pixels equal to it are not drawn.
    uint32_t key = 0;
    // Counts CopyToScreen calls; MenuFlushCopyCount reads it.
    uint32_t flushCopies = 0;
};
ScreenState Screen;

// The last-use stamp of a cached block; without a running timer (tools,
// benchmarks) there is no age to tell apart.
uint32_t NowTicks() { return TimerIsRunning() ? GetTimerTicks() : 0; }

// Rejects rather than clips: a rectangle must lie wholly on the screen, and an absent back buffer
// rejects all. The 64-bit sums stop x + width overflowing; on a 640-wide screen x = 600, width =
// 50 gives 650 > 640, so false.
bool RectOnScreen(int x, int y, int width, int height) {
    if (MenuBackBuffer == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0) return false;
    return int64_t(x) + width <= Screen.width && int64_t(y) + height <= Screen.height;
}

bool PointOnScreen(int x, int y) {
    return MenuBackBuffer != nullptr && x >= 0 && y >= 0 && x < Screen.width && y < Screen.height;
}

// Byte distance between one row and the next in both buffers.
size_t RowBytes() { return size_t(Screen.width) * size_t(Screen.bytesPerPixel); }

// Does no bounds check; every caller first tests the point or rectangle.
uint8_t* PixelAddress(uint8_t* buffer, int x, int y) {
    return buffer + size_t(y) * RowBytes() + size_t(x) * size_t(Screen.bytesPerPixel);
}

template <int kBytes>
inline uint32_t ReadPixelOf(const uint8_t* at) {
    if constexpr (kBytes == 2) {
        uint16_t v;
        std::memcpy(&v, at, 2);
        return v;
    } else if constexpr (kBytes == 4) {
        uint32_t v;
        std::memcpy(&v, at, 4);
        return v;
    } else {
        return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16;
    }
}

template <int kBytes>
inline void WritePixelOf(uint8_t* at, uint32_t value) {
    if constexpr (kBytes == 2) {
        const uint16_t v = uint16_t(value);
        std::memcpy(at, &v, 2);
    } else if constexpr (kBytes == 4) {
        std::memcpy(at, &value, 4);
    } else {
        at[0] = uint8_t(value);
        at[1] = uint8_t(value >> 8);
        at[2] = uint8_t(value >> 16);
    }
}

// Any size other than 2 or 4 is handled as 3 bytes; AllocScreenBuffers only accepts 2 to 4.
uint32_t ReadPixel(const uint8_t* at) {
    switch (Screen.bytesPerPixel) {
        case 2:
            return ReadPixelOf<2>(at);
        case 4:
            return ReadPixelOf<4>(at);
        default:
            return ReadPixelOf<3>(at);
    }
}

void WritePixel(uint8_t* at, uint32_t value) {
    switch (Screen.bytesPerPixel) {
        case 2:
            WritePixelOf<2>(at, value);
            break;
        case 4:
            WritePixelOf<4>(at, value);
            break;
        default:
            WritePixelOf<3>(at, value);
            break;
    }
}

// A channel value of the screen format widened to 8 bits, low bits
// repeating the high ones (5 bits v become v x 8 + v / 4).
inline uint32_t Widen(uint32_t value, uint32_t bits) {
    if (bits == 8) return value;
    return ColScaleBits(value, bits, 8);
}

// Each result is 0..255 whatever the channel width, via Widen.
inline void Unpack(uint32_t pixel, int rgb[3]) {
    for (int i = 0; i < 3; ++i) {
        const Channel& c = Screen.channels[i];
        rgb[i] = int(Widen((pixel & c.mask) >> c.shift, c.bits));
    }
}

inline uint32_t Pack(const int rgb[3]) {
    uint32_t pixel = 0;
    for (int i = 0; i < 3; ++i) {
        const Channel& c = Screen.channels[i];
        // Narrowing back to the channel width, then masking, keeps an out-of-range value from
        // spilling into the next channel.
        const uint32_t value = c.bits == 8 ? uint32_t(rgb[i]) : ColScaleBits(uint32_t(rgb[i]), 8, c.bits);
        pixel |= (value << c.shift) & c.mask;
    }
    return pixel;
}

// The blend of every translucent painter; >> on a negative product rounds
// down, so a rising channel stops one short of the colour.
inline int Blend(int d, int c, int alpha) { return d + (((c - d) * alpha) >> 8); }

// The same for a screen format of 8-bit channels, channel by channel in
// place.
inline uint32_t BlendPixel8(uint32_t pixel, const int colour[3], int alpha) {
    uint32_t out = pixel & ~Screen.colourMask;
    for (int i = 0; i < 3; ++i) {
        const uint32_t shift = Screen.channels[i].shift;
        // Assumes each 8-bit channel fills a whole byte at its shift.
        const int d = int((pixel >> shift) & 0xFF);
        out |= uint32_t(Blend(d, colour[i], alpha)) << shift;
    }
    return out;
}

inline uint32_t BlendPixel(uint32_t pixel, const int colour[3], int alpha) {
    if (Screen.eightBitChannels) return BlendPixel8(pixel, colour, alpha);
    int rgb[3];
    Unpack(pixel, rgb);
    for (int i = 0; i < 3; ++i) rgb[i] = Blend(rgb[i], colour[i], alpha);
    // Bits outside the colour (an alpha channel) stay as they were.
    return (pixel & ~Screen.colourMask) | Pack(rgb);
}

template <int kBytes>
void BlendRows(int x, int y, int width, int height, const int rgb[3], int alpha) {
    // rgb holds 0..255 channel values and alpha 0..255; the rectangle was checked by the caller.
    if (kBytes >= 3 && Screen.eightBitChannels) {
        // Byte by byte, each byte with the colour and alpha of its channel
        // (alpha 0 keeps a byte outside the colour): a loop the compiler
        // turns into vector code.
        int colourAt[4] = {}, alphaAt[4] = {};
        for (int i = 0; i < 3; ++i) {
            // shift / 8 is the byte holding the channel in the little-endian pixel: a channel at
            // shift 16 lives in byte 2.
            colourAt[Screen.channels[i].shift / 8] = rgb[i];
            alphaAt[Screen.channels[i].shift / 8] = alpha;
        }
        for (int row = 0; row < height; ++row) {
            uint8_t* at = PixelAddress(MenuBackBuffer, x, y + row);
            for (int i = 0; i < width; ++i, at += kBytes) {
                for (int k = 0; k < kBytes; ++k) at[k] = uint8_t(Blend(at[k], colourAt[k], alphaAt[k]));
            }
        }
        return;
    }
    // Remaining cases (2-byte pixels or channels not 8 bits wide) unpack, blend and repack each
    // pixel.
    for (int row = 0; row < height; ++row) {
        uint8_t* at = PixelAddress(MenuBackBuffer, x, y + row);
        for (int i = 0; i < width; ++i, at += kBytes) {
            WritePixelOf<kBytes>(at, BlendPixel(ReadPixelOf<kBytes>(at), rgb, alpha));
        }
    }
}

// Widens a 16-bit R5G6B5 colour to 0..255 channels, taking rgb[0], rgb[1], rgb[2] from the low,
// second and third bytes of the A8B8G8R8 value.
void SplitRGB(uint16_t colour, int rgb[3]) {
    const uint32_t c = ColConvPixel(colour, &ColFmt_R5G6B5, &ColFmt_A8B8G8R8);
    rgb[0] = int(c & 0xFF);
    rgb[1] = int((c >> 8) & 0xFF);
    rgb[2] = int((c >> 16) & 0xFF);
}

// Takes a 24-bit colour in the A8B8G8R8 layout; the top byte is dropped before conversion.
uint32_t BgrToPixel(uint32_t colour) {
    return ColConvPixel(colour & 0xFFFFFF, &ColFmt_A8B8G8R8, &Screen.format);
}

void FillPixels(int x, int y, int width, int height, uint32_t pixel) {
    uint8_t* at = PixelAddress(MenuBackBuffer, x, y);
    // skip is the gap from the end of one rectangle row to the start of the next in the buffer.
    const uint32_t rowBytes = uint32_t(width) * uint32_t(Screen.bytesPerPixel);
    const int32_t skip = int32_t(RowBytes()) - int32_t(rowBytes);
    if (Screen.bytesPerPixel == 2) {
        // Two 16-bit pixels per 32-bit word: 0x1234 x 0x10001 = 0x12341234.
        FillRect((pixel & 0xFFFF) * 0x10001u, uint32_t(height), rowBytes, skip, at);
    } else if (Screen.bytesPerPixel == 4) {
        FillRect(pixel, uint32_t(height), rowBytes, skip, at);
    } else {
        // Three-byte pixels have no word fill, so each is written on its own.
        for (int row = 0; row < height; ++row, at += RowBytes()) {
            for (int i = 0; i < width; ++i) WritePixel(at + size_t(i) * 3, pixel);
        }
    }
}

// Copies one screen rectangle of the back buffer to the screen surface.
void CopyToScreen(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // Bytes from the end of one copied row to the start of the next, as the back buffer is one
    // full screen wide.
    const int skip = (Screen.width - width) * Screen.bytesPerPixel;
    DrawGraphic(x, y, width, height, PixelAddress(MenuBackBuffer, x, y), skip);
    ++Screen.flushCopies;
}

// Relies on CreateMenuShadeRectangleCache leaving its table in ShadeSlots[slot].
ShadeTable* FillShadeSlot(int slot, uint8_t alpha, uint16_t colour) {
    CreateMenuShadeRectangleCache(slot, alpha, colour);
    return ShadeSlots[slot];
}

// Waits, polling, until the timer reaches a fractional deadline.
void WaitForDeadline(double deadline) { WaitUntilTicks(uint32_t(std::ceil(deadline))); }

template <typename RowFunc>
void Sweep(RowFunc handleRow) {
    const int height = Screen.height;
    const int steps = height / 2;
    // A soak's screens are wiped at once: nobody watches them.
    const bool timed = TimerIsRunning() && !NobodyAtTheKeys();
    // Starts from the current tick (0 without a timer), and each step adds MENU_WIPE_TICKS /
    // steps, so the whole sweep lasts about MENU_WIPE_TICKS.
    double deadline = NowTicks();
    for (int i = 0; i < steps; ++i) {
        handleRow(2 * i);
        handleRow(height - 1 - 2 * i);
        deadline += double(MENU_WIPE_TICKS) / double(steps);
        if (timed) WaitForDeadline(deadline);
    }
    // Polled once after the sweep, as the timed waits may have held up input and window handling
    // for the whole wipe.
    Poll();
}

}  // namespace

// Sets the format only; it allocates nothing, so AllocScreenBuffers must follow whenever the
// buffers were freed. Negative sizes become 0.
void MenuSetScreenFormat(int width, int height, const ColFmt* format) {
    const bool sameFormat = ColFmtEqual(format, &Screen.format) != 0;
    // Buffers and tables made for another screen would be read and written
    // with the wrong sizes: they go, and are made again for this one.
    if (!sameFormat || width != Screen.width || height != Screen.height) FreeScreenBuffers();
    // Shade tables depend on the pixel format only, so a size change alone keeps them.
    if (!sameFormat) FreeShadeTables();
    Screen.width = std::max(width, 0);
    Screen.height = std::max(height, 0);
    Screen.format = *format;
    Screen.bytesPerPixel = int(format->bytes);
    const ColComponent* parts[3] = {&format->red, &format->green, &format->blue};
    for (int i = 0; i < 3; ++i) Screen.channels[i] = {parts[i]->shift, parts[i]->bits, parts[i]->mask};
    Screen.colourMask = format->red.mask | format->green.mask | format->blue.mask;
    Screen.eightBitChannels = format->red.bits == 8 && format->green.bits == 8 && format->blue.bits == 8;
    Screen.key = ColConvRGB2Pixel(format, 255, 0, 255, 0) & Screen.colourMask;
}

int MenuScreenWidth() { return Screen.width; }
int MenuScreenHeight() { return Screen.height; }
int MenuBytesPerPixel() { return Screen.bytesPerPixel; }
const ColFmt* MenuScreenFormat() { return &Screen.format; }
uint32_t MenuTransparentKey() { return Screen.key; }
// Menu colours are 16-bit R5G6B5 values; this gives the matching screen pixel.
uint32_t MenuColourToPixel(uint16_t colour) { return ColConvPixel(colour, &ColFmt_R5G6B5, &Screen.format); }

// Aborts unless a format of 2 to 4 bytes per pixel and a positive size were set. Both buffers
// start zeroed and the dirty grid cleared, so nothing stale is flushed.
void AllocScreenBuffers() {
    if (Screen.bytesPerPixel < 2 || Screen.bytesPerPixel > 4 || Screen.width <= 0 || Screen.height <= 0) {
        AbortError(kModule, __LINE__, "AllocScreenBuffers(): no screen format set");
    }
    // Byte count kept as 32 bits, the size AllocateMemory is given.
    const uint32_t bytes = uint32_t(RowBytes() * size_t(Screen.height));
    if (MenuBackBuffer != nullptr) FreeMemory(&MenuBackBuffer);
    if (MenuSavedScreen != nullptr) FreeMemory(&MenuSavedScreen);
    AllocateMemory(&MenuBackBuffer, bytes, MEM_TYPE_MANUAL_FREE);
    AllocateMemory(&MenuSavedScreen, bytes, MEM_TYPE_MANUAL_FREE);
    std::memset(MenuBackBuffer, 0, bytes);
    std::memset(MenuSavedScreen, 0, bytes);
    std::memset(MenuDirtyCells, 0, sizeof MenuDirtyCells);
}

// Leaves shade tables alone; MenuSetScreenFormat frees those separately on a format change.
void FreeScreenBuffers() {
    if (MenuBackBuffer != nullptr) FreeMemory(&MenuBackBuffer);
    if (MenuSavedScreen != nullptr) FreeMemory(&MenuSavedScreen);
}

// Sets every grid cell the rectangle touches to value; value 0 clears them. With cells of 16
// pixels, x = 10 and width 30 covers pixels 10..39, so columns 0 to 2. Edges beyond the grid are
// clamped to the outermost cells.
void MarkDirtyCells(int x, int y, int width, int height, uint8_t value) {
    if (width <= 0 || height <= 0) return;
    const int firstColumn = std::clamp(x / MENU_CELL_SIZE, 0, MENU_GRID_COLUMNS - 1);
    const int lastColumn =
        std::clamp(int((int64_t(x) + width - 1) / MENU_CELL_SIZE), 0, MENU_GRID_COLUMNS - 1);
    const int firstRow = std::clamp(y / MENU_CELL_SIZE, 0, MENU_GRID_ROWS - 1);
    const int lastRow = std::clamp(int((int64_t(y) + height - 1) / MENU_CELL_SIZE), 0, MENU_GRID_ROWS - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) MenuDirtyCells[row][column] = value;
    }
}

void MarkRectDirty(int x, int y, int width, int height) { MarkDirtyCells(x, y, width, height, 1); }

void FlushDirtyCells() {
    // When WinWasReactivated reports true, the whole layout area is marked, so all of it is copied
    // again.
    if (WinWasReactivated()) MarkRectDirty(0, 0, MENU_LAYOUT_WIDTH, MENU_LAYOUT_HEIGHT);
    // Greedy merge: a horizontal run of nonzero cells, grown downwards while the next row holds
    // identical bytes over the same columns. Cells set at columns 2..4 in rows 0 and 1 become one
    // copy of 3 x 2 cells.
    for (int row = 0; row < MENU_GRID_ROWS; ++row) {
        for (int column = 0; column < MENU_GRID_COLUMNS; ++column) {
            if (MenuDirtyCells[row][column] == 0) continue;
            int run = 1;
            while (column + run < MENU_GRID_COLUMNS && MenuDirtyCells[row][column + run] != 0) ++run;
            int rows = 1;
            while (row + rows < MENU_GRID_ROWS &&
                   std::memcmp(&MenuDirtyCells[row + rows][column], &MenuDirtyCells[row][column], run) == 0) {
                ++rows;
            }
            // Cells are cleared before the copy, so they are consumed even when there is no back
            // buffer.
            for (int r = row; r < row + rows; ++r) std::memset(&MenuDirtyCells[r][column], 0, run);
            if (MenuBackBuffer != nullptr) {
                // A screen smaller than the layout only gets its own part.
                const int x = column * MENU_CELL_SIZE, y = row * MENU_CELL_SIZE;
                // Where a cell lies past the screen edge the size becomes zero or negative, and
                // CopyToScreen then does nothing.
                CopyToScreen(x, y, std::min(run * MENU_CELL_SIZE, Screen.width - x),
                             std::min(rows * MENU_CELL_SIZE, Screen.height - y));
            }
            // Jumps past the run; the loop's own ++column supplies the last step.
            column += run - 1;
        }
    }
}

uint32_t MenuFlushCopyCount() { return Screen.flushCopies; }

void SaveScreenToBuffer() {
    if (MenuBackBuffer == nullptr || MenuSavedScreen == nullptr) return;
    // Whole-buffer copy; both buffers share one size.
    std::memcpy(MenuSavedScreen, MenuBackBuffer, RowBytes() * size_t(Screen.height));
}

// Copies the saved rectangle back into the back buffer and marks it for the next flush. Both
// buffers share a stride, so the same skip serves source and destination.
void RestoreRectFromBuffer(int x, int y, int width, int height) {
    if (!RectOnScreen(x, y, width, height) || MenuSavedScreen == nullptr) return;
    const uint32_t rowBytes = uint32_t(width * Screen.bytesPerPixel);
    const int32_t skip = int32_t(RowBytes()) - int32_t(rowBytes);
    BlitRect(uint32_t(height), skip, skip, rowBytes, PixelAddress(MenuSavedScreen, x, y),
             PixelAddress(MenuBackBuffer, x, y));
    MarkRectDirty(x, y, width, height);
}

// No dirty marking, since the back buffer and screen are unchanged.
void SaveRectToBuffer(int x, int y, int width, int height) {
    if (!RectOnScreen(x, y, width, height) || MenuSavedScreen == nullptr) return;
    const uint32_t rowBytes = uint32_t(width * Screen.bytesPerPixel);
    const int32_t skip = int32_t(RowBytes()) - int32_t(rowBytes);
    BlitRect(uint32_t(height), skip, skip, rowBytes, PixelAddress(MenuBackBuffer, x, y),
             PixelAddress(MenuSavedScreen, x, y));
}

// destination gets the rectangle packed, width x bytes-per-pixel bytes per row with no gap, and
// must hold height such rows.
void CopyRectFromBackBuffer(int x, int y, int width, int height, uint8_t* destination) {
    if (!RectOnScreen(x, y, width, height) || destination == nullptr) return;
    const uint32_t rowBytes = uint32_t(width * Screen.bytesPerPixel);
    BlitRect(uint32_t(height), 0, int32_t(RowBytes()) - int32_t(rowBytes), rowBytes,
             PixelAddress(MenuBackBuffer, x, y), destination);
    MarkRectDirty(x, y, width, height);
}

// source is read as packed rows of width x bytes-per-pixel bytes, the layout
// CopyRectFromBackBuffer writes.
void CopyRectToBackBuffer(int x, int y, int width, int height, const uint8_t* source) {
    if (!RectOnScreen(x, y, width, height) || source == nullptr) return;
    const uint32_t rowBytes = uint32_t(width * Screen.bytesPerPixel);
    BlitRect(uint32_t(height), int32_t(RowBytes()) - int32_t(rowBytes), 0, rowBytes, source,
             PixelAddress(MenuBackBuffer, x, y));
    MarkRectDirty(x, y, width, height);
}

// sourceSkip is counted in pixels: with 2-byte pixels, width 10 and sourceSkip 6, source rows
// start 32 bytes apart. Pixels whose colour bits equal the key are skipped, so the back buffer
// shows through.
void DrawImageToBackBuffer(int x, int y, int width, int height, const uint8_t* source, int sourceSkip) {
    if (!RectOnScreen(x, y, width, height) || source == nullptr) return;
    const int bpp = Screen.bytesPerPixel;
    for (int row = 0; row < height; ++row) {
        const uint8_t* from = source + size_t(row) * size_t(width + sourceSkip) * size_t(bpp);
        uint8_t* to = PixelAddress(MenuBackBuffer, x, y + row);
        for (int i = 0; i < width; ++i, from += bpp, to += bpp) {
            // Compared on the colour bits: a picture may carry alpha bits.
            const uint32_t pixel = ReadPixel(from);
            if ((pixel & Screen.colourMask) != Screen.key) WritePixel(to, pixel);
        }
    }
    MarkRectDirty(x, y, width, height);
}

void DrawImageToBackBufferPlain(int x, int y, int width, int height, const uint8_t* source) {
    DrawImageToBackBuffer(x, y, width, height, source, 0);
}

// colour is R5G6B5; the rectangle must lie fully on screen or nothing is drawn.
void FillSolidRect(int x, int y, int width, int height, uint16_t colour) {
    if (!RectOnScreen(x, y, width, height)) return;
    FillPixels(x, y, width, height, MenuColourToPixel(colour));
    MarkRectDirty(x, y, width, height);
}

// Interpolates each of the low three bytes from a to b at step i of n, the ends being exact. With
// a channel going 0 to 255 and n = 4, step 1 gives 255 x 1 / 3 = 85 and step 2 gives 170. Middle
// steps have a zero top byte, while the ends return a or b unchanged.
uint32_t InterpolateColour(uint32_t a, uint32_t b, int i, int n) {
    if (n <= 1 || i == 0) return a;
    if (i == n - 1) return b;
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int from = int((a >> shift) & 0xFF), to = int((b >> shift) & 0xFF);
        const int value = from + (to - from) * i / (n - 1);
        result |= uint32_t(value & 0xFF) << shift;
    }
    return result;
}

void FillGradientRect(int x, int y, int width, int height, uint32_t topLeft, uint32_t topRight,
                      uint32_t bottomLeft, uint32_t bottomRight) {
    // Unlike the other fills this once trusted its caller; a rectangle off
    // the screen would write outside the buffer, so it is skipped too.
    if (!RectOnScreen(x, y, width, height)) return;
    // Four equal corners: a plain fill, with no per-pixel conversion.
    if (topLeft == topRight && topLeft == bottomLeft && topLeft == bottomRight) {
        FillPixels(x, y, width, height, BgrToPixel(topLeft));
        MarkRectDirty(x, y, width, height);
        return;
    }
    const int bpp = Screen.bytesPerPixel;
    // Equal top and bottom colours on each side mean every row has the same ends, so the vertical
    // interpolation is skipped.
    const bool columnsOnly = topLeft == bottomLeft && topRight == bottomRight;
    for (int row = 0; row < height; ++row) {
        uint8_t* at = PixelAddress(MenuBackBuffer, x, y + row);
        // Left and right edge colours for this row, then interpolated across it; each pixel passes
        // through BgrToPixel.
        const uint32_t left = columnsOnly ? topLeft : InterpolateColour(topLeft, bottomLeft, row, height);
        const uint32_t right = columnsOnly ? topRight : InterpolateColour(topRight, bottomRight, row, height);
        if (left == right) {
            const uint32_t pixel = BgrToPixel(left);
            for (int i = 0; i < width; ++i) WritePixel(at + size_t(i) * bpp, pixel);
            continue;
        }
        for (int i = 0; i < width; ++i) {
            WritePixel(at + size_t(i) * bpp, BgrToPixel(InterpolateColour(left, right, i, width)));
        }
    }
    MarkRectDirty(x, y, width, height);
}

// colour is R5G6B5 and alpha 0..255. On 16-bit screens each pixel is one table lookup; deeper
// screens blend arithmetically through BlendRows.
void FillTranslucentRect(int x, int y, int width, int height, uint16_t colour, uint8_t alpha) {
    if (!RectOnScreen(x, y, width, height)) return;
    if (Screen.bytesPerPixel == 2) {
        // May build a table (65536 blends) on a cache miss, so the first use of a new colour and
        // alpha pair costs more.
        const uint16_t* table = GetShadeTable(colour, alpha);
        for (int row = 0; row < height; ++row) {
            uint8_t* at = PixelAddress(MenuBackBuffer, x, y + row);
            for (int i = 0; i < width; ++i, at += 2) {
                uint16_t p;
                std::memcpy(&p, at, 2);
                p = table[p];
                std::memcpy(at, &p, 2);
            }
        }
    } else {
        int rgb[3];
        SplitRGB(colour, rgb);
        if (Screen.bytesPerPixel == 4) {
            BlendRows<4>(x, y, width, height, rgb, alpha);
        } else {
            BlendRows<3>(x, y, width, height, rgb, alpha);
        }
    }
    MarkRectDirty(x, y, width, height);
}

// Reuses a table for the same colour and alpha, else fills the first empty slot, else refills the
// slot with the oldest fillTick. Only valid on 16-bit screens, as CreateMenuShadeRectangleCache
// aborts otherwise.
const uint16_t* GetShadeTable(uint16_t colour, uint8_t alpha) {
    for (ShadeTable* table : ShadeSlots) {
        if (table != nullptr && table->colour == colour && table->alpha == alpha) return table->entries;
    }
    for (int slot = 0; slot < MENU_SHADE_SLOTS; ++slot) {
        if (ShadeSlots[slot] == nullptr) return FillShadeSlot(slot, alpha, colour)->entries;
    }
    // Every slot is non-null here, since the empty-slot loop would have returned.
    int oldest = 0;
    for (int slot = 1; slot < MENU_SHADE_SLOTS; ++slot) {
        if (ShadeSlots[slot]->fillTick < ShadeSlots[oldest]->fillTick) oldest = slot;
    }
    SetMemTag(&ShadeSlots[oldest], NowTicks());
    return FillShadeSlot(oldest, alpha, colour)->entries;
}

// Aborts on a non-16-bit screen or a slot outside 0..MENU_SHADE_SLOTS-1. An empty slot gets a new
// AutoFree block; an existing one is overwritten.
void CreateMenuShadeRectangleCache(int slot, uint8_t alpha, uint16_t colour) {
    if (Screen.bytesPerPixel != 2) {
        AbortError(kModule, __LINE__, "CreateMenuShadeRectangleCache(): cannot cache in non-16 bit mode");
    }
    if (slot < 0 || slot >= MENU_SHADE_SLOTS)
        AbortError(kModule, __LINE__, "CreateMenuShadeRectangleCache(): bad slot");
    if (ShadeSlots[slot] == nullptr) {
        AllocateMemory(&ShadeSlots[slot], sizeof(ShadeTable), MEM_TYPE_AUTO_FREE);
    }
    ShadeTable* table = ShadeSlots[slot];
    int rgb[3];
    SplitRGB(colour, rgb);
    // Every 16-bit value, not only the colour combinations: a value with a
    // stray alpha bit must not turn black.
    for (uint32_t p = 0; p < 65536; ++p) table->entries[p] = uint16_t(BlendPixel(p, rgb, alpha));
    // Keys and tick are written only after the table is full, for GetShadeTable to match on and to
    // age.
    table->alpha = alpha;
    table->colour = colour;
    table->fillTick = NowTicks();
}

void FreeShadeTables() {
    // Frees every non-null slot; GetShadeTable fills slots again on demand.
    for (ShadeTable*& table : ShadeSlots) {
        if (table != nullptr) FreeMemory(&table);
    }
}

namespace {

template <int kBytes>
void BlendCoverageRows(uint8_t* at, int width, int height, const uint8_t* coverage, int sourceRowBytes,
                       uint32_t pixel, const int rgb[3], int opacity) {
    for (int row = 0; row < height; ++row, at += RowBytes(), coverage += sourceRowBytes) {
        const uint8_t* from = coverage;
        uint8_t* to = at;
        for (int i = 0; i < width; ++i, from += 3, to += kBytes) {
            int a = *from;
            if (a == 0) continue;
            if (opacity != 255) a = opacity * a / 255;
            // Full coverage writes the exact colour, avoiding the one-short result Blend gives at
            // 255.
            if (a == 255) {
                WritePixelOf<kBytes>(to, pixel);
            } else if (a != 0) {
                WritePixelOf<kBytes>(to, BlendPixel(ReadPixelOf<kBytes>(to), rgb, a));
            }
        }
    }
}

}  // namespace

// Marks the rectangle dirty even where coverage turns out to be zero everywhere; opacity 255 uses
// coverage as it is.
void BlendCoverageToBackBuffer(int x, int y, int width, int height, const uint8_t* coverage,
                               int sourceRowBytes, uint16_t colour, int opacity) {
    if (!RectOnScreen(x, y, width, height) || coverage == nullptr) return;
    MarkRectDirty(x, y, width, height);
    const uint32_t pixel = MenuColourToPixel(colour);
    int rgb[3];
    SplitRGB(colour, rgb);
    uint8_t* at = PixelAddress(MenuBackBuffer, x, y);
    switch (Screen.bytesPerPixel) {
        case 2:
            BlendCoverageRows<2>(at, width, height, coverage, sourceRowBytes, pixel, rgb, opacity);
            break;
        case 4:
            BlendCoverageRows<4>(at, width, height, coverage, sourceRowBytes, pixel, rgb, opacity);
            break;
        default:
            BlendCoverageRows<3>(at, width, height, coverage, sourceRowBytes, pixel, rgb, opacity);
            break;
    }
}

// Bresenham line in R5G6B5 colour; nothing is drawn unless both ends are on screen. The loop runs
// major steps, so the end point itself is not plotted: (0,0) to (3,1) plots (0,0), (1,0) and
// (2,1), and a zero-length line plots nothing.
void DrawLine(int x1, int y1, int x2, int y2, uint16_t colour) {
    if (!PointOnScreen(x1, y1) || !PointOnScreen(x2, y2)) return;
    const uint32_t pixel = MenuColourToPixel(colour);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x2 > x1 ? 1 : -1, sy = y2 > y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    // Error term doubled to stay in integers; when it reaches 0 the minor coordinate steps and 2 x
    // major is taken off.
    int decision = 2 * minor - major;
    int x = x1, y = y1;
    for (int step = 0; step < major; ++step) {
        if (PointOnScreen(x, y)) {
            WritePixel(PixelAddress(MenuBackBuffer, x, y), pixel);
            // Each pixel marks its own cell; cells already set are simply set again.
            MarkRectDirty(x, y, 1, 1);
        }
        if (decision >= 0) {
            (xMajor ? y : x) += xMajor ? sy : sx;
            decision -= 2 * major;
        }
        decision += 2 * minor;
        (xMajor ? x : y) += xMajor ? sx : sy;
    }
}

// Returns the pixel as a 24-bit A8B8G8R8-layout colour, the form PutBackBufferPixel accepts; off
// screen it returns 0, which is also black.
uint32_t GetBackBufferPixel(int x, int y) {
    if (!PointOnScreen(x, y)) return 0;
    return ColConvPixel(ReadPixel(PixelAddress(MenuBackBuffer, x, y)), &Screen.format, &ColFmt_A8B8G8R8) &
           0xFFFFFF;
}

void PutBackBufferPixel(int x, int y, uint32_t colour) {
    if (!PointOnScreen(x, y)) return;
    WritePixel(PixelAddress(MenuBackBuffer, x, y), BgrToPixel(colour));
    MarkRectDirty(x, y, 1, 1);
}

// Like PutBackBufferPixel, but the colour is a 16-bit R5G6B5 menu colour.
void PutMenuPixel(int x, int y, uint16_t colour) {
    if (!PointOnScreen(x, y)) return;
    WritePixel(PixelAddress(MenuBackBuffer, x, y), MenuColourToPixel(colour));
    MarkRectDirty(x, y, 1, 1);
}

// Clears the real screen to 0 row by row; the back buffer and dirty grid are left as they are.
void ScreenWipe() {
    Sweep([](int row) { GfxFillRect(0, row, Screen.width, 1, 0); });
}

// Draws the back buffer straight to the screen row by row, then clears the dirty grid, as the
// screen now matches the buffer.
void ScreenWipeFromBuffer() {
    Sweep([](int row) {
        if (MenuBackBuffer != nullptr)
            DrawGraphic(0, row, Screen.width, 1, PixelAddress(MenuBackBuffer, 0, row), 0);
    });
    std::memset(MenuDirtyCells, 0, sizeof MenuDirtyCells);
}

// One step of a linear congruential sequence; unsigned arithmetic wraps modulo 2^32.
uint32_t MenuRandomStep(uint32_t value) { return value * 93472345u + 23451231u; }
