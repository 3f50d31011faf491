// overlay_module.h - the map's lines computed in zelkori-lines.so, the module that brings GDAL's
// contouring with it, opened from the program's directory once: ahead of time on the lines' own
// thread (TOverlayJob::OpenModuleAhead), or the first time lines are asked for.
#pragma once

#include "chart_compute.h"
#include "compute_overlay.h"

namespace norvane {

// Opens the module on the calling thread unless that has been done: the first use opens it
// otherwise. A thread that uses it meanwhile waits until it is open (or has failed to open).
void OpenOverlayModule();
// How far the module's opening has come, without waiting: not begun, under way, or over (the
// module open, or the reason it is not kept for the lines' legend).
enum class OverlayModuleState { Closed, Opening, Ready };
OverlayModuleState OverlayModuleNow();

// The module's file beside the program, and its entry: ComputeOverlay itself.
inline constexpr const char* kOverlayModuleFile = "zelkori-lines.so";
inline constexpr const char* kOverlayModuleEntry = "NorvaneComputeOverlay";
using OverlayModuleEntry = std::shared_ptr<OverlayLayers> (*)(const OverlayRequest& request,
                                                              const std::atomic<bool>& cancel,
                                                              const OverlayProgress& progress);

inline constexpr const char* kChartModuleEntry = "NorvaneComputeChart";
using ChartModuleEntry = std::shared_ptr<ChartLayers> (*)(const ChartRequest& request,
                                                          const std::atomic<bool>& cancel,
                                                          const std::function<void(int)>& progress);

// ComputeOverlay run in the module. Without it (missing, or it does not load), layers without
// lines whose Problem says so ("the map's lines need PATH: REASON"), shown in the legend.
std::shared_ptr<OverlayLayers> ComputeOverlayInModule(const OverlayRequest& request,
                                                      const std::atomic<bool>& cancel,
                                                      const OverlayProgress& progress);

// ComputeChart run in the module; without it, layers without a chart whose Problem says why.
std::shared_ptr<ChartLayers> ComputeChartInModule(const ChartRequest& request,
                                                  const std::atomic<bool>& cancel,
                                                  const std::function<void(int)>& progress = {});

} // namespace norvane
