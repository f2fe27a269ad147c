#include "app/PlayAssembly.h"

namespace tresmic {

PlayAssembly::PlayAssembly(const PlaySurroundings& a)
    : engine_(a.front.list, a.front.dispatcher, a.front.messages),
      binding_(engine_),
      clicks_(a.input, a.clock, a.front.pump, a.desktop),
      player_(clicks_, a.screen, a.settings, flags_, [this] { return binding_.LetterTarget(); }),
      controller_(std::make_unique<PlayController>(PlayControllerParts{
          a.screen, binding_, player_, a.panes, a.front.display, a.front.buttons,
          a.front.windows, a.timers, a.clock, a.input, a.settings, flags_})) {}

PlayAssembly::~PlayAssembly() {
    controller_.reset();
    engine_.Shutdown();
}

}  // namespace tresmic
