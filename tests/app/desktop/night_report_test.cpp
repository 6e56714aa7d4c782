// The night's end as a script reads it: one JSON object a JSON reader takes, whatever the save
// holds.
#include "app/night_report.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(NightReport, AStoredFloatThatIsNoFiniteNumberIsWrittenAsNull) {
    app::NightEnd end;
    end.scene = 6;
    end.outcome = "lost";
    end.changed["sens"] = std::numeric_limits<float>::quiet_NaN();
    end.changed["far"] = std::numeric_limits<float>::infinity();
    end.changed["near"] = -std::numeric_limits<float>::infinity();
    end.changed["half"] = 0.5f;
    const std::string json = app::describeJson(end);
    EXPECT_NE(json.find("\"stored\":{\"far\":null,\"half\":0.5,\"near\":null,\"sens\":null}}"),
              std::string::npos)
        << json;
}

}  // namespace
