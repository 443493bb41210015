#pragma once

namespace engine {
class UIText;
}

/// The narrowest width, at most `maxWidth` screen pixels, at which `text` drawn at `scale` (screen
/// pixels per canvas unit) takes no more lines than at `maxWidth`: its words spread as evenly over
/// those lines as they can, so a wrapped line never ends the text with a lone word when two lines
/// could share them. Text that fits on one line keeps `maxWidth`.
float BalancedWrapWidth(const engine::UIText& text, float scale, float maxWidth);
