// What the module exports beyond its entry points: the polyline presentation
// User_CM2DTEXT with its constructor, made here from the module alone.
#include "tests/support/ModuleFixture.h"

#include "control/scene/User_CM2DTEXT.h"

#include <Standard.hxx>

TEST(ModuleExports, ThePolylinePresentationComesWithItsConstructor)
{
    // User_CM2DTEXT::User_CM2DTEXT(const CPolylineList&), the complete-object constructor.
    using Ctor = void (*)(void*, const CPolylineList&);
    auto ctor =
        reinterpret_cast<Ctor>(testsupport::moduleExport(VELUM_MODULE, "_ZN13User_CM2DTEXTC1ERK13CPolylineList"));
    ASSERT_NE(ctor, nullptr) << "the constructor is not exported";
    using TypeFn = const Handle(Standard_Type) & (*)();
    auto type =
        reinterpret_cast<TypeFn>(testsupport::moduleExport(VELUM_MODULE, "_ZN13User_CM2DTEXT19get_type_descriptorEv"));
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type()->Name(), "User_CM2DTEXT");
    EXPECT_STREQ(type()->Parent()->Name(), "AIS_InteractiveObject");

    const CPolylineList none;
    void* memory = Standard::Allocate(sizeof(User_CM2DTEXT));
    ctor(memory, none);
    Handle(User_CM2DTEXT) text(static_cast<User_CM2DTEXT*>(memory));
    EXPECT_STREQ(text->DynamicType()->Name(), "User_CM2DTEXT");
    EXPECT_EQ(text->Polylines().GetSize(), 0);
    text.Nullify();
}
