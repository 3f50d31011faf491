// overlay_module_entry.cpp - the entries of zelkori-lines.so: ComputeOverlay and ComputeChart,
// for the program that opens the module.
#include "overlay_module.h"

extern "C" __attribute__((visibility("default"))) std::shared_ptr<norvane::OverlayLayers>
NorvaneComputeOverlay(const norvane::OverlayRequest& request, const std::atomic<bool>& cancel,
                      const norvane::OverlayProgress& progress) {
    return norvane::ComputeOverlay(request, cancel, progress);
}

extern "C" __attribute__((visibility("default"))) std::shared_ptr<norvane::ChartLayers>
NorvaneComputeChart(const norvane::ChartRequest& request, const std::atomic<bool>& cancel,
                    const std::function<void(int)>& progress) {
    return norvane::ComputeChart(request, cancel, progress);
}
