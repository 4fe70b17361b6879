// The angle constants are the doubles of the game's own table, to the last bit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/Angles.h"

TEST(RulesAngles, ConstantsAreTheTablesDoubles) {
    const struct {
        double value;
        const char* printed;
    } table[] = {
        {Pi, "3.14159265"},
        {PiOver2, "1.570796325"},
        {PiOver4, "0.7853981625"},
        {TwoPi, "6.2831853"},
        {PiOver17, "0.18479956764705885"},
        {TwoPiOver17, "0.3695991352941177"},
        {FifteenPiOver17, "2.7719935147058825"},
        {SixteenPiOver17, "2.9567930823529416"},
        {ThreePiOver2, "4.7123889750000005"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.value, std::strtod(row.printed, nullptr)) << row.printed;
    }
    // One unit in the last place above the decimal value, as the table notes.
    EXPECT_NE(ThreePiOver2, 4.712388975);
}
