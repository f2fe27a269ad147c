#pragma once
// The play controller's view of the word engine, bound to the one Engine and its process-wide
// results.
#include "app/EngineOps.h"
#include "engine/Engine.h"

namespace tresmic {

class EngineBinding final : public EngineOps {
  public:
    explicit EngineBinding(Engine& engine) : engine_(engine) {}

    EngineActions Think(const BoardValues& board) override;
    bool EngineBusy() const override;
    // (-1, -1) while the worker runs: the run reset it and has not written its choice yet.
    Point LetterTarget() const override;
    bool DictionaryLoaded() const override;
    bool DictionaryMissing() const override;
    bool DictionaryEmpty() const override;

  private:
    Engine& engine_;
};

}  // namespace tresmic
