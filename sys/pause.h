#pragma once
// Waiting without handling any message.
namespace sys {

void Pause(unsigned milliseconds);

}  // namespace sys
