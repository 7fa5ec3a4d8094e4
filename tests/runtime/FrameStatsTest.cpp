/*
 * Feeds known frame times to the statistics and checks the formatted summary and overlay text.
 */
#include "runtime/FrameStats.hpp"

#include <gtest/gtest.h>

TEST(FrameStats, SummaryLineHasTheMeansAndThe99thPercentile) {
    rt::FrameStats stats;
    EXPECT_EQ(stats.summary(), "stats: frames=0 mean_ms=0.00 p99_ms=0.00 work_ms=0.00 work_p99_ms=0.00 draw_calls=0.0");
    // The frame mean is (99 * 10 + 110) / 100 = 11.00, the work mean (99 * 4 + 8) / 100 = 4.04.
    for (int i = 0; i < 99; ++i) stats.record(10.0, 4.0, 20);
    stats.record(110.0, 8.0, 30);
    EXPECT_EQ(stats.summary(), "stats: frames=100 mean_ms=11.00 p99_ms=110.00 work_ms=4.04 work_p99_ms=8.00 draw_calls=20.1");
    // The overlay shows the last full second.
    EXPECT_NE(stats.overlayText().find("fps"), std::string::npos);
    EXPECT_NE(stats.overlayText().find("draws 20"), std::string::npos);
}
