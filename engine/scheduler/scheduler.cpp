// Placeholder until the scheduler lands.
#include "engine/scheduler/scheduler.h"

namespace eng {
struct Scheduler::Impl {};
Scheduler::Scheduler() : impl_(new Impl) {}
Scheduler::~Scheduler() { delete impl_; }
void Scheduler::schedule(TimerCallback, const void*, const std::string&, float, unsigned, float, bool) {}
void Scheduler::unschedule(const std::string&, const void*) {}
void Scheduler::unscheduleAllForTarget(const void*) {}
void Scheduler::unscheduleAll() {}
bool Scheduler::isScheduled(const std::string&, const void*) const { return false; }
void Scheduler::scheduleUpdate(Node*, int, bool) {}
void Scheduler::unscheduleUpdate(Node*) {}
void Scheduler::pauseTarget(const void*) {}
void Scheduler::resumeTarget(const void*) {}
void Scheduler::update(float) {}
}  // namespace eng
