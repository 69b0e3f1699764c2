/*
 * Gives names to the numbers by which the programs reach the control, as makeFrame does when it
 * passes SetViewCondition to the form's call. They are compile-time constants with no tie to the
 * control's own numbering, so a wrong number still compiles. A changed number takes effect only
 * once the programs are built again.
 */
#pragma once
// The control members the programs call, by their fixed dispatch identifiers.
// The programs never call by name: a control that renumbers its members
// breaks them.
#include <cstdint>

namespace demos::member {

// The list rises without repeats. Keep it so when adding to it: two names with the same number
// would compile without complaint.
constexpr int32_t SetLayerOn = 1;
constexpr int32_t AddLayer = 2;
constexpr int32_t Arc = 3;
constexpr int32_t Arc3P = 4;
constexpr int32_t Circle = 5;
constexpr int32_t Circle3P = 6;
constexpr int32_t Ellipse = 7;
constexpr int32_t Polygon = 8;
constexpr int32_t Line = 9;
constexpr int32_t Point = 10;
constexpr int32_t AddOne2DVertex = 11;
constexpr int32_t AddOne3DVertex = 12;
constexpr int32_t PolyLine2D = 13;
constexpr int32_t PolyLine3D = 14;
constexpr int32_t Box = 15;
constexpr int32_t Box2P = 16;
constexpr int32_t BoxDirect = 17;
constexpr int32_t Cone = 18;
constexpr int32_t Cylinder = 19;
constexpr int32_t Sphere = 20;
constexpr int32_t Torus = 21;
// The numbers have gaps, as here from 21 to 23, so each is written out; counting them up
// automatically would shift the ones after a gap.
constexpr int32_t MoveTo = 23;
constexpr int32_t Copy = 24;
constexpr int32_t Scale = 25;
constexpr int32_t Rotate = 26;
constexpr int32_t Mirror = 27;
// Takes the text, the face, a point, the height and the rotation in degrees, and gives the new
// identifier or 0.
constexpr int32_t Text = 28;
constexpr int32_t InsertImage = 30;
constexpr int32_t SaveVlx = 31;
constexpr int32_t OpenVlx = 32;
constexpr int32_t Revol = 33;
constexpr int32_t Clear2DPtBuf = 34;
constexpr int32_t Clear3DPtBuf = 35;
constexpr int32_t Prism = 36;
constexpr int32_t Union = 37;
constexpr int32_t Subtract = 38;
constexpr int32_t Intersect = 39;
constexpr int32_t Offset = 45;
constexpr int32_t SetGridOn = 48;
constexpr int32_t SetGridValue = 49;
constexpr int32_t Wedge = 51;
constexpr int32_t Pipe = 52;
constexpr int32_t ThruSections = 53;
constexpr int32_t SetEntColor = 54;
constexpr int32_t ArcOfEllipse = 55;
constexpr int32_t BSPline = 56;
constexpr int32_t SphereAngle = 57;
constexpr int32_t CylinderAngle = 58;
constexpr int32_t ConeAngle = 59;
constexpr int32_t TorusAngle = 60;
constexpr int32_t SetSurfaceGrid = 61;
constexpr int32_t SetSurfacePoint = 62;
constexpr int32_t BSPlineSurface = 63;
constexpr int32_t SetTransparency = 70;
constexpr int32_t SetEntLineType = 72;
constexpr int32_t SetEntLineWidth = 73;
constexpr int32_t DisplayTrihedron = 74;
constexpr int32_t SetEntTexture = 78;
constexpr int32_t SetBackGroundColor = 79;
constexpr int32_t Fillet3DSolid = 80;
constexpr int32_t Offset3DSolid = 81;
constexpr int32_t SetCurLayer = 83;
constexpr int32_t Spiral3D = 88;
constexpr int32_t Chamfer3DSolid = 92;
constexpr int32_t AddSectionID = 106;
constexpr int32_t Delete = 113;
// Takes one 16-bit code; the view buttons send 1 to 10.
constexpr int32_t SetViewCondition = 115;
constexpr int32_t ZoomALL = 124;
constexpr int32_t SetLayerColor = 139;
constexpr int32_t SetLayerLineType = 140;
constexpr int32_t SetLayerLineWidth = 141;
constexpr int32_t SetViewDisplayMode = 149;
constexpr int32_t ViewPan = 150;
constexpr int32_t ZoomWin = 151;
constexpr int32_t ViewRotate = 153;
constexpr int32_t LockScreen = 156;
constexpr int32_t RGBToIndex = 157;
constexpr int32_t SetPointStyle = 158;
constexpr int32_t GetPointStyle = 159;
// Takes the arguments of Text and a thickness after them. The face has to be in the control's list
// of font names, which Text does not ask for.
constexpr int32_t Text3D = 160;
constexpr int32_t Draft3DSolid = 161;

} // namespace demos::member
