/*
 * Wraps SDL's native message boxes and link opening, turning SDL's status codes into a bool or an
 * optional button index.
 */
#include "engine/sdl/MessageBox.h"

#include <SDL.h>

namespace engine {

bool ShowErrorMessageBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

std::optional<int> ShowButtonsMessageBox(const std::string& title, const std::string& text,
                                         const std::vector<std::string>& buttons) {
    // The button data below points into these strings, so labels must stay unchanged until the box
    // has closed.
    std::vector<std::string> labels = buttons.empty() ? std::vector<std::string>{"OK"} : buttons;
    std::vector<SDL_MessageBoxButtonData> data;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SDL_MessageBoxButtonData b{};
        // The id is the index in labels, so the id SDL reports can be returned as it is.
        b.buttonid = static_cast<int>(i);
        b.text = labels[i].c_str();
        // Return picks the first button and Escape the last; a lone button gets both flags.
        if (i == 0) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i + 1 == labels.size()) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back(b);
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GetKeyboardFocus();
    box.title = title.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    // A box closed without a button leaves this negative; with three labels the answer then
    // becomes 2.
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return std::nullopt;
    // Closed without a button: the escape button's answer.
    if (chosen < 0) chosen = static_cast<int>(labels.size()) - 1;
    return chosen;
}

bool OpenUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace engine
