#include "vision/Resources.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "vision/BmpCodec.h"

namespace tresmic {

namespace {

struct ResourceState {
    std::mutex mutex;
    const EmbeddedBitmapSet* embedded = nullptr;
    std::string templates_dir;
    // Decoded files of the templates folder; an empty buffer remembers a missing or bad file,
    // so that a heartbeat does not read the disk for every search.
    std::map<int, PixelBuffer> overrides;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

const EmbeddedBitmap* FindEmbedded(const EmbeddedBitmapSet& set, int id) {
    const EmbeddedBitmap* end = set.bitmaps + set.count;
    const EmbeddedBitmap* it = std::lower_bound(
        set.bitmaps, end, id, [](const EmbeddedBitmap& b, int wanted) { return b.id < wanted; });
    return it != end && it->id == id ? it : nullptr;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/' || dir.back() == '\\') {
        return dir + name;
    }
    return dir + "/" + name;
}

}  // namespace

void UseEmbeddedBitmaps(const EmbeddedBitmapSet& set) {
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    state.embedded = &set;
}

PixelBuffer LoadResourceBitmap(int id) {
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.templates_dir.empty()) {
        auto it = state.overrides.find(id);
        if (it == state.overrides.end()) {
            PixelBuffer file;
            // A bad file is passed over for the embedded bitmap, as if it were not there.
            ReadBmpFile(JoinPath(state.templates_dir, std::to_string(id) + ".bmp"), file, nullptr);
            it = state.overrides.emplace(id, std::move(file)).first;
        }
        if (!it->second.empty()) {
            return it->second;
        }
    }
    const EmbeddedBitmapSet& set = state.embedded != nullptr ? *state.embedded : ShippedBitmaps();
    const EmbeddedBitmap* bitmap = FindEmbedded(set, id);
    PixelBuffer image;
    if (bitmap != nullptr) {
        DecodeBmp(bitmap->data, bitmap->size, image, nullptr);
    }
    return image;
}

void SetTemplatesDir(const std::string& dir) {
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    state.templates_dir = dir;
    state.overrides.clear();
}

std::string TemplatesDir() {
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.templates_dir;
}

}  // namespace tresmic
