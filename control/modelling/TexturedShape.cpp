/*
 * Gives displayed shapes their look, from a stored entity record or from an image file. For a
 * record, the look is checked in full against the shape's kind before the object is touched, and
 * then goes to a shaded, point or line helper. For an image, the file's first bytes decide which
 * reader decodes it and whether its declared size is acceptable, and the decoded picture is handed
 * to a textured shape. Line looks go through the shared g_hLineAspect, which each of them
 * overwrites.
 */
#include "control/modelling/TexturedShape.h"

#include "control/kernel/KernelGuard.h"
#include "control/legacy/LegacyColors.h"
#include "control/legacy/LegacyMarkers.h"
#include "control/legacy/LegacyMaterials.h"
#include "control/modelling/ImageFileHeader.h"
#include "control/modelling/XwdReader.h"
#include "control/scene/LineStyle.h"
#include "control/scene/SceneGlobals.h"
#include "platform/files/Paths.h"

#include <Image_AlienPixMap.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_PointAspect.hxx>

#include <cmath>
#include <fstream>

namespace velum {
namespace {

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

void applyShaded(const Handle(AIS_Shape) & object, const CEntityLook& look, const Quantity_Color& color,
    const Handle(AIS_InteractiveContext) & context)
{
    const Graphic3d_MaterialAspect material(*legacyMaterial(kLegacyDefaultMaterial));
    // A transparency outside 0 to 1, or NaN, does not refuse the look; the object just keeps the
    // transparency it has. Zero is in range and is applied, so it makes a see-through object
    // opaque again.
    const bool transparent = look.transparency >= 0.0 && look.transparency <= 1.0;
    if (context.IsNull()) {
        object->SetDisplayMode(AIS_Shaded);
        object->SetMaterial(material);
        object->SetColor(color);
        if (transparent)
            object->SetTransparency(look.transparency);
        return;
    }
    // The false arguments hold back the viewer update, so several entities can be changed before
    // one redraw by the caller.
    context->SetDisplayMode(object, AIS_Shaded, false);
    context->SetMaterial(object, material, false);
    context->SetColor(object, color, false);
    if (transparent)
        context->SetTransparency(object, look.transparency, false);
}

bool applyLines(const Handle(AIS_Shape) & object, const CEntityLook& look, const Quantity_Color& color)
{
    // The shared aspect is configured as the readers and setters do; the object gets a copy.
    if (g_hLineAspect.IsNull())
        g_hLineAspect = new Prs3d_LineAspect(color, Aspect_TOL_SOLID, 1.0);
    // Colour, width and type are all written on each call, since the shared aspect still carries
    // the values of whoever used it last.
    g_hLineAspect->SetColor(color);
    g_hLineAspect->SetWidth(look.width);
    g_hLineAspect->SetTypeOfLine(static_cast<Aspect_TypeOfLine>(look.lineType));
    // Without a context ApplyLineAspect only sets the aspects; the redisplay is the caller's.
    return ApplyLineAspect(object, g_hLineAspect, Handle(AIS_InteractiveContext)());
}

void applyPoint(const Handle(AIS_Shape) & object, const CEntityLook& look, const Quantity_Color& color)
{
    Handle(Prs3d_Drawer) drawer = object->Attributes();
    // For a point, lineType holds the marker number and width the marker's scale. The marker is
    // dereferenced unchecked, so IsDrawableLook must have accepted the look first, as
    // ApplyLookByShapeKind ensures.
    drawer->SetPointAspect(new Prs3d_PointAspect(*legacyMarker(look.lineType), color, look.width));
    object->SetAttributes(drawer);
}

} // namespace

Handle(Image_PixMap) LoadTextureImage(const std::string& path)
{
    const std::string native = vsys::nativePath(path);
    if (!vsys::fileReadable(native))
        return Handle(Image_PixMap)();
    uint8_t head[kImageHeaderBytes] = {};
    size_t headSize = 0;
    {
        // A file shorter than the buffer puts the stream in a failed state, but gcount() still
        // gives the bytes that arrived, and the header tests get that count. The inner scope
        // closes the file before a decoder opens it again.
        std::ifstream in(native, std::ios::binary);
        in.read(reinterpret_cast<char*>(head), sizeof head);
        headSize = static_cast<size_t>(in.gcount());
    }
    // The kernel's image files cannot read XWD pictures; the control reads its own.
    if (LooksLikeXwd(head, headSize))
        return ReadXwdImage(native);
    // Refused before the reader allocates what the header asks for.
    const std::optional<DeclaredImageSize> declared = DeclaredSizeOf(head, headSize);
    // Either side alone can refuse the picture, and a side of exactly kMaxImageSide passes. When
    // no size can be read from the header, the decision is left to the loader.
    if (declared && (declared->width > kMaxImageSide || declared->height > kMaxImageSide))
        return Handle(Image_PixMap)();
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        Handle(Image_AlienPixMap) image = new Image_AlienPixMap();
        if (!image->Load(TCollection_AsciiString(native.c_str())) || image->IsEmpty())
            return Handle(Image_PixMap)();
        // The explicit conversion gives both returns of the lambda the same type, which its
        // deduced return type requires.
        return Handle(Image_PixMap)(image);
    });
}

bool TakesShadedLook(TopAbs_ShapeEnum kind)
{
    switch (kind) {
    case TopAbs_COMPOUND:
    case TopAbs_SOLID:
    case TopAbs_SHELL:
    case TopAbs_FACE:
    case TopAbs_SHAPE: return true;
    default: return false;
    }
}

CEntityLook LookOfRecord(const CENTITYRECORD& record)
{
    CEntityLook look;
    look.color = record.color;
    look.lineType = record.lineType;
    look.width = record.width;
    look.transparency = record.transparency;
    // Only this flag tells a marker number from a line type, as both travel in lineType.
    look.point = record.type == ENTITY_POINT;
    return look;
}

bool IsDrawableLook(const CEntityLook& look, TopAbs_ShapeEnum kind)
{
    // The colour must be valid for every kind. A shaded kind needs nothing more, so a solid with
    // an unusable line width is still accepted. A vertex whose entity is not a point is judged by
    // the line rules.
    if (!isLegacyColor(look.color))
        return false;
    if (TakesShadedLook(kind))
        return true;
    if (look.point && kind == TopAbs_VERTEX) {
        const std::optional<Aspect_TypeOfMarker> marker = legacyMarker(look.lineType);
        return marker && isDrawableMarker(*marker, look.width);
    }
    return isValidLineType(look.lineType) && isValidLineWidth(look.width);
}

bool ApplyLookByShapeKind(const Handle(AIS_Shape) & object, const CEntityLook& look,
    const Handle(AIS_InteractiveContext) & context, bool redisplay)
{
    if (object.IsNull() || object->Shape().IsNull())
        return false;
    const TopAbs_ShapeEnum kind = object->Shape().ShapeType();
    if (!IsDrawableLook(look, kind))
        return false;
    // The lookup is dereferenced unchecked because IsDrawableLook has just confirmed the colour.
    // Keep that check ahead of this line.
    const Quantity_Color color = *legacyColor(look.color);
    return KernelGuardValue(KernelCatch::KernelOnly, [&] {
        // These branches must choose by the same tests as IsDrawableLook; otherwise a helper could
        // receive values that were checked for another kind of look.
        if (TakesShadedLook(kind))
            applyShaded(object, look, color, context);
        else if (look.point && kind == TopAbs_VERTEX)
            applyPoint(object, look, color);
        else if (!applyLines(object, look, color))
            return false;
        // Only an object already on display is recomputed, so applying a look never makes a hidden
        // one appear. The viewer itself is not updated here.
        if (redisplay && !context.IsNull() && context->IsDisplayed(object))
            context->Redisplay(object, false, false);
        return true;
    });
}

} // namespace velum

Handle(AIS_TexturedShape) MakeTexturedShape(const TopoDS_Shape& shape, const std::string& imageFile, double scaleU,
    double scaleV, double repeatU, double repeatV, double originU, double originV)
{
    // NaN and infinite mapping values are refused before any file is read; zero and negative ones
    // pass.
    if (shape.IsNull() || !velum::allFinite({scaleU, scaleV, repeatU, repeatV, originU, originV}))
        return Handle(AIS_TexturedShape)();
    // Decoded once here: the kernel then never opens the file itself, and a name that is a
    // number cannot turn into one of its predefined textures.
    const Handle(Image_PixMap) image = velum::LoadTextureImage(imageFile);
    if (image.IsNull())
        return Handle(AIS_TexturedShape)();
    return velum::KernelGuardValue(velum::KernelCatch::KernelOnly, [&] {
        Handle(AIS_TexturedShape) textured = new AIS_TexturedShape(shape);
        textured->SetTexturePixMap(image);
        textured->SetTextureMapOn();
        textured->SetTextureScale(true, scaleU, scaleV);
        textured->SetTextureRepeat(true, repeatU, repeatV);
        textured->SetTextureOrigin(true, originU, originV);
        // The texture is blended with the object's colour, so a base other than white would tint
        // the picture.
        textured->SetColor(*velum::legacyColor(velum::kLegacyWhite));
        textured->SetDisplayMode(3);
        return textured;
    });
}

Handle(AIS_TexturedShape)
    MakeTexturedShape(const TopoDS_Shape& shape, const std::string& imageFile, const CTextureMapping& m)
{
    return MakeTexturedShape(shape, imageFile, m.scaleU, m.scaleV, m.repeatU, m.repeatV, m.originU, m.originV);
}
