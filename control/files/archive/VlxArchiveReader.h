#pragma once
// The parse step of opening an archive: the whole archive is read and checked
// into plain values before anything of the drawing is touched.
#include "control/files/archive/VlxLists.h"
#include "platform/zip/ZipReader.h"

#include <TopoDS_Shape.hxx>

#include <deque>
#include <string>
#include <vector>

struct VlxLoadedEntity {
    velum::VlxEntityLine line;
    TopoDS_Shape shape; // never null
};

struct VlxArchiveContent {
    std::vector<velum::VlxLayerLine> layers;
    // In list order. A deque, not a vector: one large block freed among the
    // kernel's many small ones makes the allocator consolidate them all.
    std::deque<VlxLoadedEntity> entities;
};

// Reads the archive at a native path. The lists are the last members of their
// names; a missing list reads as an empty one, but an archive with neither is
// not a drawing. An entity line takes the BREP member of its identifier: when
// several lines share an identifier they take that name's members in order
// (the writer writes both in table order), so no line gets another entity's
// shape; with fewer lines than members the last members count, with more the
// extra lines find none. A line of the wrong shape, or whose member is missing,
// cannot be read (unsupported method, encryption, CRC or size mismatch, over
// the limits) or does not read whole as a shape, is skipped; one line on
// standard error names the members so skipped.
//
// False for a path that is not a ZIP archive within the limits, an archive
// without either list, or a list that cannot be read.
bool ReadVlxArchive(
    const std::string& nativePath, VlxArchiveContent& content, const vsys::ZipLimits& limits = vsys::ZipLimits());
