#pragma once
// The play controller's two flags that the clicks read between actions.
namespace tresmic {

struct PlayFlags {
    // Auto-play is running.
    bool AutoPlayActive = false;
    // Auto-play was started by "Play Hint" and ends after its first move.
    bool PlayHintOnce = false;
};

}  // namespace tresmic
