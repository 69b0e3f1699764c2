#pragma once
// Scripts that more than one program runs: the textured sphere, and the save
// and open buttons with their fixed archive on drive C.
#include "platform/forms/Form.h"

#include <string>

namespace demos {

// The texture and image bitmap the programs expect in their own folder.
constexpr const char kTextureFile[] = "Vivuzaz.bmp";

// id := Sphere((50, 0, 0), 50.0); id := SetEntTexture(id, folder + texture,
// 1.0, 1.0, 10.0, 10.0, 1.0, 1.0).
void textureSphere(vsys::Form& form);

// The "save" and "open" buttons' scripts: SaveVlx or OpenVlx of `archive` (a
// "c:\" path, through the user's own drive folder), then the OK box
// "save to <shown>" captioned "Save file" or "open <shown>" captioned
// "Open file", whatever the call returned.
void saveArchive(vsys::Form& form, const std::string& archive, const std::string& shown);
void openArchive(vsys::Form& form, const std::string& archive, const std::string& shown);

} // namespace demos
