#pragma once

namespace Vellum::Ads {

/// The band of the screen the banner takes while banners are in use: what a layout keeps free so
/// the banner and its backdrop never cover a control.
class BannerStrip {
public:
    /// The banner's size in density-independent pixels.
    static constexpr int HeightDp = 50;

    /// Pixels kept free along the bottom and the top edge of the screen.
    struct Room {
        int bottom = 0;
        int top = 0;
        bool operator==(const Room&) const = default;
    };

    /// Whether this run keeps a strip: by the running ad manager, else by its settings asset, ads
    /// are on, banners are in use and served by a real adapter (the development builds' dummy ads
    /// draw no banner).
    static bool IsReserved();
    /// The strip at the edge of the banner's position: the taller of the banner and its backdrop,
    /// plus the screen outside the safe area on that side; none when not reserved or centred.
    static Room ReservedRoom();
};

}  // namespace Vellum::Ads
