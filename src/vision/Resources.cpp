#include "vision/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/Utf8Path.h"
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

PixelBuffer DecodeEmbedded(const EmbeddedBitmap* bitmap) {
    PixelBuffer image;
    if (bitmap != nullptr) {
        DecodeBmp(bitmap->data, bitmap->size, image, nullptr);
    }
    return image;
}

const EmbeddedBitmapSet& EmbeddedSet(const ResourceState& state) {
    return state.embedded != nullptr ? *state.embedded : ShippedBitmaps();
}

// Reads the folder's file for id into file; empty when it is missing or cannot be used, with the
// reason in problem for a file that is there. The reader's positions are offsets fixed to the
// embedded templates' sizes, so a file of another size would misplace every read.
void ReadOverride(const ResourceState& state, int id, PixelBuffer& file, std::string* problem) {
    const std::string path = JoinPath(state.templates_dir, std::to_string(id) + ".bmp");
    std::error_code ec;
    if (!std::filesystem::exists(PathOfUtf8(path), ec)) {
        return;
    }
    std::string error;
    if (!ReadBmpFile(path, file, &error)) {
        file = PixelBuffer();
        if (problem != nullptr) {
            *problem = "not a BMP file (" + error + ")";
        }
        return;
    }
    const EmbeddedBitmap* embedded = FindEmbedded(EmbeddedSet(state), id);
    if (embedded == nullptr) {
        return;
    }
    const PixelBuffer built_in = DecodeEmbedded(embedded);
    if (file.width() != built_in.width() || file.height() != built_in.height()) {
        if (problem != nullptr) {
            *problem = std::to_string(file.width()) + " x " + std::to_string(file.height()) +
                       " pixels, not " + std::to_string(built_in.width()) + " x " +
                       std::to_string(built_in.height());
        }
        file = PixelBuffer();
    }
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
            ReadOverride(state, id, file, nullptr);
            it = state.overrides.emplace(id, std::move(file)).first;
        }
        if (!it->second.empty()) {
            return it->second;
        }
    }
    return DecodeEmbedded(FindEmbedded(EmbeddedSet(state), id));
}

void SetTemplatesDir(const std::string& dir) {
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    state.templates_dir = dir;
    state.overrides.clear();
}

TemplatesDirReport UseTemplatesDir(const std::string& dir) {
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    state.templates_dir = dir;
    state.overrides.clear();
    TemplatesDirReport report;
    report.dir = dir;
    if (dir.empty()) {
        return report;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(PathOfUtf8(dir), ec)) {
        report.folder_missing = true;
        return report;
    }
    const EmbeddedBitmapSet& set = EmbeddedSet(state);
    for (size_t i = 0; i < set.count; ++i) {
        const int id = set.bitmaps[i].id;
        PixelBuffer file;
        std::string problem;
        ReadOverride(state, id, file, &problem);
        if (!file.empty()) {
            report.replaced.push_back(id);
        } else if (!problem.empty()) {
            report.problems.push_back({id, std::to_string(id) + ".bmp", problem});
        }
        state.overrides.emplace(id, std::move(file));
    }
    return report;
}

std::string TemplatesDir() {
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.templates_dir;
}

}  // namespace tresmic
