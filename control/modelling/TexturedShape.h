#pragma once
// Textured presentations, and the look a presentation takes by the kind of its shape.
//
// MakeTexturedShape serves SetEntTexture, Copy and Mirror, image insertion, the native archive
// reader and the image rectangle command. The look by shape kind serves the in-place transforms
// (MoveTo, Scale, Rotate), Copy and Mirror, the archive reader and the offset commands: compound,
// solid, shell, face and the generic shape kind are shaded; compound solid, wire, edge and vertex
// are drawn with lines (a point entity's vertex with its marker).
//
// Nothing here looks at the entity table; colours, line types and markers are the legacy numbers
// hosts and archives use, checked before anything changes.
#include "control/scene/EntityRecord.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <AIS_TexturedShape.hxx>
#include <Image_PixMap.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS_Shape.hxx>

#include <string>

namespace velum {

// The image of a texture file. The path is in host form ('\' or '/', a drive letter maps to its
// folder). Only a regular file that can be read is opened (never a FIFO, device or folder), and
// it must decode as an image (BMP, PNG, GIF, JPEG ... through the kernel's image files; XWD
// through XwdReader); null otherwise, and for an image whose header declares more than
// kMaxImageSide pixels a side (refused before anything is allocated for it).
Handle(Image_PixMap) LoadTextureImage(const std::string& path);

// Shapes of these kinds take the shaded look; the others the line look.
bool TakesShadedLook(TopAbs_ShapeEnum kind);

// What a presentation shows of an entity's record. For a point entity the line type and width
// fields hold its marker and marker scale.
struct CEntityLook {
    int color = 0;              // legacy colour number
    int lineType = 0;           // Aspect_TypeOfLine 0 to 4; the legacy marker of a point entity
    double width = 1.0;         // line width; the marker scale of a point entity
    double transparency = -1.0; // 0 to 1 is shown; -1.0 (none) and anything else is not
    bool point = false;         // a point entity (type code 0)
};

CEntityLook LookOfRecord(const CENTITYRECORD& record);

// True when every value of the look that the object's shape kind uses is one the kernel draws:
// a known colour, and for the line look a line type 0 to 4 and a drawable width (for a point
// entity a known marker and a positive scale).
bool IsDrawableLook(const CEntityLook& look, TopAbs_ShapeEnum kind);

// Gives the object the look by the kind of the shape it holds:
// - shaded: display mode 1, material 19, the colour, and the transparency when it is 0 to 1;
// - lines: the shared line aspect takes the colour, width and line type and is put on the
//   object as aspects of its own (ApplyLineAspect);
// - the vertex of a point entity: a point aspect of its own with the colour, marker and scale.
// The object is not displayed here; with `redisplay` a displayed object is redisplayed. Viewer
// updates are left to the caller. False, nothing changed, for a null object or shape, or a look
// that IsDrawableLook refuses.
bool ApplyLookByShapeKind(const Handle(AIS_Shape) & object, const CEntityLook& look,
    const Handle(AIS_InteractiveContext) & context, bool redisplay);

} // namespace velum

// A new textured presentation of the shape, not yet displayed: the image of the file (host path
// form, read as LoadTextureImage reads it), texture mapping on, then scale, repeat and origin on
// with the given values, own colour white (516), display mode 3 (textured). Null, nothing
// opened but a regular file, for a null shape, a mapping value that is not finite, or a file that
// is not a readable image. The image is handed to the presentation decoded, so its TextureFile()
// is empty: the entity's record keeps the file name. No material is set here.
Handle(AIS_TexturedShape) MakeTexturedShape(const TopoDS_Shape& shape, const std::string& imageFile, double scaleU,
    double scaleV, double repeatU, double repeatV, double originU, double originV);

// The same with the six values of a record's mapping.
Handle(AIS_TexturedShape)
    MakeTexturedShape(const TopoDS_Shape& shape, const std::string& imageFile, const CTextureMapping& mapping);
