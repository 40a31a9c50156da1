// Timers only register themselves; the doubles' message loop ticks them.
#include <algorithm>

#include "ui/portable/double_state.h"
#include "ui/timer.h"

namespace ui {

struct TTimer::Native {};

void TTimer::NativeDeleter::operator()(Native* native) const { delete native; }

TTimer::TTimer() : native_(new Native) { portable::State().timers.push_back(this); }

TTimer::~TTimer() { std::erase(portable::State().timers, this); }

void TTimer::Update() {}

}  // namespace ui
