// SPDX-License-Identifier: MIT
#include "failure/report_channel.hpp"

namespace fpshow {
namespace {

// Borrowed, not owned: a registered stream must outlive its use or be replaced by null first.
ReportChannel* channel = nullptr;

}  // namespace

void set_report_channel(ReportChannel* new_channel) noexcept { channel = new_channel; }

ReportChannel* report_channel() noexcept { return channel; }

}  // namespace fpshow
