#pragma once
// Colours and fonts of forms and controls.
#include <cstdint>
#include <string>

namespace ui {

// A colour: either an RGB value (0x00BBGGRR) or, with the top byte 0xFF, one
// of the system's colours by its index, so that it follows the user's
// colour scheme.
using TColor = uint32_t;
inline constexpr TColor clSystemColor = 0xFF000000u;
inline constexpr TColor clWindowText = clSystemColor | 8u;
inline constexpr TColor clBtnFace = clSystemColor | 15u;

// The font character set that lets the system pick the set for the text.
inline constexpr uint8_t kDefaultCharset = 1;

// A font as a form stores it. Height is negative for the character height in
// pixels (at 96 pixels per inch), as the system counts it; no style (bold,
// italic, ...) is supported because none is used.
struct TFont {
    std::string Name = "Tahoma";
    int Height = -11;
    TColor Color = clWindowText;
    uint8_t Charset = kDefaultCharset;
    bool operator==(const TFont&) const = default;
};

}  // namespace ui
