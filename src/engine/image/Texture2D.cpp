/*
 * Keeps pixels in one of two places: a non-empty file_ sends reads to DecodedImages, an empty one
 * to image_. Mutable access switches a file's texture to its own copy. Apply numbers each change
 * and logs the partial ones, so that ChangedSince can answer with one rect bounding them.
 */
#include "engine/image/Texture2D.h"

#include <algorithm>
#include <utility>

#include "engine/image/DecodedImages.h"

namespace engine {

Texture2D::Texture2D(int width, int height) : image_(width, height) {}

Texture2D::Texture2D(Image image, std::string name) : Texture(std::move(name)), image_(std::move(image)) {}

Texture2D Texture2D::FromFile(std::string path, int width, int height, std::string name) {
    Texture2D t(Image(), std::move(name));
    t.file_ = std::move(path);
    t.fileWidth_ = width;
    t.fileHeight_ = height;
    return t;
}

const Image& Texture2D::pixels() const { return file_.empty() ? image_ : DecodedImages::Get(file_); }

void Texture2D::PixelsUploaded() const {
    if (!file_.empty()) DecodedImages::LetGo(file_);
}

Image& Texture2D::image() {
    // Even a caller that only reads through this overload detaches the texture from its file. The
    // copy comes first because file_ is its key.
    if (!file_.empty()) {
        image_ = DecodedImages::Get(file_);
        file_.clear();
    }
    return image_;
}

namespace {
constexpr std::size_t kKeptChanges = 32;
}  // namespace

void Texture2D::Apply() {
    ++revision_;
    changes_.clear();
    knownFrom_ = revision_;
}

void Texture2D::Apply(const TexelRect& changed) {
    ++revision_;
    changes_.emplace_back(revision_, changed);
    if (changes_.size() > kKeptChanges) {
        // The dropped revision becomes the oldest one that can be answered: after 33 partial
        // applies from 0, revision 1 is dropped, so a reader at 1 still gets a rect but one at 0
        // gets nullopt.
        knownFrom_ = changes_.front().first;
        changes_.erase(changes_.begin());
    }
}

std::optional<TexelRect> Texture2D::ChangedSince(std::uint64_t revision) const {
    if (revision >= revision_) return TexelRect{};
    if (revision < knownFrom_ || revision_ == 0) return std::nullopt;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const auto& [rev, r] : changes_) {
        if (rev <= revision || r.empty()) continue;
        if (!any) {
            x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
            any = true;
            continue;
        }
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    }
    if (!any) return TexelRect{};
    // Clipped to the image: a rect reaching outside cannot be uploaded as it is.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width()), y1 = std::min(y1, height());
    // A union wholly outside the image gives a negative difference, which becomes an empty side
    // here.
    return TexelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

int Texture2D::width() const { return file_.empty() ? image_.width() : fileWidth_; }
int Texture2D::height() const { return file_.empty() ? image_.height() : fileHeight_; }

}  // namespace engine
