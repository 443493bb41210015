#pragma once

namespace Vellum::UI {

/// The display's density (pixels per density-independent pixel) and size, read once, and the
/// conversions between dp and pixels.
class DisplayMetricsUtil {
public:
    static constexpr float Diff = 0.5f;

    /// dpi / 160 (1 when the screen reports no dpi).
    static float Density();
    static int HeightPixel();
    static int WidthPixels();
    /// density x dp + 0.5, truncated for the int form.
    static int DpToPx(int dp);
    static float DpToPx(float dp);
    /// (px - 0.5) / density.
    static int PxToDp(int px);
    static float PxToDp(float px);

    /// Forgets the metrics so the next use reads them again: its process reset.
    static void ResetForTesting();

private:
    static void Fill();
    static inline bool filled = false;
    static inline float density = 1.0f;
    static inline int heightPixel = 0;
    static inline int widthPixels = 0;
};

}  // namespace Vellum::UI
