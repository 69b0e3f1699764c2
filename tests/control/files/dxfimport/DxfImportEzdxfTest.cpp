// Files of every version from R12 to R2018 written by another DXF library
// (Debian's python3-ezdxf), imported with their entity counts and geometry.
#include "DxfText.h"

#include "tests/support/ControlInWindow.h"
#include "tests/support/ShapeMeasures.h"

#include "control/files/dxfimport/AciPalette.h"
#include "control/files/dxfimport/DxfImport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

struct Ezdxf : testsupport::ControlInWindow { };

} // namespace

TEST_F(Ezdxf, EveryVersionImportsWithItsCounts)
{
    if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed (apt-get install python3-ezdxf)";
    vsys::TempFolder dir;
    const std::string cmd =
        std::string("/usr/bin/python3 ") + VELUM_EZDXF_SCRIPT + " " + dir.path() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* version : {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"}) {
        SCOPED_TRACE(version);
        view().DeleteAll();
        ASSERT_TRUE(ImportDxfFile(view(), dir.file(std::string("ezdxf-") + version + ".dxf")));
        std::map<int, int> types;
        const CEntityArray& t = view().Drawing().m_entities;
        for (int i = 0; i < t.GetSize(); ++i)
            ++types[t[i].type];
        const bool r12 = std::string(version) == "R12";
        EXPECT_EQ(types[ENTITY_LINE], 2);
        EXPECT_EQ(types[ENTITY_CIRCLE], 1);
        EXPECT_EQ(types[ENTITY_ARC], 1);
        EXPECT_EQ(types[ENTITY_ELLIPTIC_ARC], r12 ? 0 : 1);
        EXPECT_EQ(types[ENTITY_POLYLINE_2D], r12 ? 0 : 1); // an R12 POLYLINE is not a kind the import builds
        ASSERT_GE(t.GetSize(), 4);
        EXPECT_EQ(t[0].layer, "WALLS");
        EXPECT_EQ(t[0].color, AciToNamedColor(3));
        EXPECT_EQ(t[1].color, AciToNamedColor(1));
        // The mirrored arc lies at x -7 to -5, where the file puts it.
        const testsupport::Box b = testsupport::box(t[3].object->Shape());
        EXPECT_NEAR(b.x0, -7, 1e-6);
        EXPECT_NEAR(b.x1, -5, 1e-6);
    }
}
