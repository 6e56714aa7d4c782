#include "app/night_report.h"

#include <memory>
#include <sstream>

#include "engine/core/runtime.h"
#include "office_night/energy_gg.h"

namespace app {

void watchNightEnds(engine::Runtime& runtime, std::function<void(const NightEnd&)> report) {
    auto startedAt = std::make_shared<double>(0.0);
    runtime.afterSceneLoad.add([&runtime, startedAt] { *startedAt = runtime.time().time(); });
    runtime.beforeSceneLoad.add([&runtime, startedAt, report = std::move(report)] {
        NightEnd end;
        end.scene = runtime.activeSceneIndex();
        end.nextScene = runtime.pendingScene().value_or(-1);
        end.seconds = runtime.time().time() - *startedAt;
        end.frame = runtime.time().frameCount();
        end.reason = "left";
        if (const office::EnergyGG* clock = office::EnergyGG::instance) {
            if (clock->winGame)
                end.reason = "won at 6 AM";
            else if (clock->no_energy)
                end.reason = "power out";
            else
                end.reason = "killed";
        }
        report(end);
    });
}

std::string describe(const NightEnd& end) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "scene " << end.scene << " ended: " << end.reason << " after " << end.seconds << " s (frame "
        << end.frame << "), next scene " << end.nextScene;
    return out.str();
}

}  // namespace app
