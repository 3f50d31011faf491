// overlay_module.cpp - opening zelkori-lines.so once, from the program's directory, and running
// the map's lines in it.
#include "overlay_module.h"

#include "program_module.h"

#include <atomic>
#include <string>

namespace norvane {
namespace {

struct Opened {
    OverlayModuleEntry Entry = nullptr;
    ChartModuleEntry Chart = nullptr;
    std::string Problem;
};

std::atomic<OverlayModuleState> State{OverlayModuleState::Closed};

const Opened& Module() {
    static const Opened opened = [] {
        State.store(OverlayModuleState::Opening, std::memory_order_release);
        Opened o;
        ProgramModule module(kOverlayModuleFile);
        o.Entry = module.Find<OverlayModuleEntry>(kOverlayModuleEntry);
        o.Chart = module.Find<ChartModuleEntry>(kChartModuleEntry);
        if (o.Entry == nullptr || o.Chart == nullptr) {
            o.Entry = nullptr;
            o.Chart = nullptr;
            o.Problem = "the map's lines need " + module.Path() + ": " + module.Problem();
        }
        return o;
    }();
    State.store(OverlayModuleState::Ready, std::memory_order_release);
    return opened;
}

} // namespace

void OpenOverlayModule() {
    Module();
}

OverlayModuleState OverlayModuleNow() {
    return State.load(std::memory_order_acquire);
}

std::shared_ptr<OverlayLayers> ComputeOverlayInModule(const OverlayRequest& request,
                                                      const std::atomic<bool>& cancel,
                                                      const OverlayProgress& progress) {
    const Opened& module = Module();
    if (module.Entry != nullptr)
        return module.Entry(request, cancel, progress);
    auto layers = std::make_shared<OverlayLayers>();
    layers->Input = request.Input;
    layers->Layout = MapGridLayout();
    layers->Weak.assign(static_cast<std::size_t>(layers->Layout.Nodes()), false); // none shaded
    layers->HasAnnualChange = request.AnnualChange;
    layers->Problem = module.Problem;
    return layers;
}

std::shared_ptr<ChartLayers> ComputeChartInModule(const ChartRequest& request,
                                                  const std::atomic<bool>& cancel,
                                                  const std::function<void(int)>& progress) {
    const Opened& module = Module();
    if (module.Chart != nullptr)
        return module.Chart(request, cancel, progress);
    auto layers = std::make_shared<ChartLayers>();
    layers->Request = request;
    layers->Problem = module.Problem;
    return layers;
}

} // namespace norvane
