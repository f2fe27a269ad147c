#pragma once
// A message box, as the core needs it; the window implements it, the command line prints.

#include <string>

namespace tresmic {

class MessageDisplay {
  public:
    virtual ~MessageDisplay() = default;
    // Shows text with caption and returns when the user has dismissed it (user-interface thread).
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
};

// Drops every message: for runs with no one to read them (benchmarks, batch play).
class NoMessages final : public MessageDisplay {
  public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

}  // namespace tresmic
