#pragma once
// The play controller's view of the word engine, bound to the one Engine and its process-wide
// results.
#include "app/EngineOps.h"
#include "engine/Engine.h"

namespace tresmic {

class EngineBinding final : public EngineOps {
  public:
    explicit EngineBinding(Engine& engine) : engine_(engine) {}

    EngineActions Think(const std::string& board_state) override;
    bool EngineBusy() const override;
    // (-1, -1) while the worker runs: the run reset it and has not written its choice yet.
    Point LetterTarget() const override;
    // While the worker runs, the flags as they stood when it started: the worker may be
    // writing them, and they tell whether the run loads the dictionary or matches.
    bool DictionaryLoaded() const override;
    bool DictionaryMissing() const override;

  private:
    // Takes the dictionary flags when no worker can be writing them.
    void RefreshWhenIdle() const;

    Engine& engine_;
    mutable bool loaded_ = false;
    mutable bool missing_ = false;
};

}  // namespace tresmic
