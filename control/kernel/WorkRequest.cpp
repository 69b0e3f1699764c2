/*
 * Flattens a guarded call into one byte string and rebuilds it. The fields carry no tags, so
 * EncodeRequest and DecodeRequest must agree on their order and widths, and a change to one needs
 * the same change in the other. Numbers keep the machine's own byte order, which suits two
 * processes on one machine. The shapes come last, in the binary form of WriteShapes.
 */
#include "control/kernel/WorkRequest.h"

#include "control/kernel/ShapeFrames.h"

#include <cstdint>
#include <cstring>

namespace velum {
namespace {

template <class T> void put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Reads values in the order they were put; fails once past the end.
class Reader {
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) { }

    template <class T> bool get(T& value)
    {
        if (m_bytes.size() - m_at < sizeof(T))
            return false;
        // Copied bytewise because a value may start at any offset, aligned or not.
        std::memcpy(&value, m_bytes.data() + m_at, sizeof(T));
        m_at += sizeof(T);
        return true;
    }
    bool get(std::string& text, uint64_t length)
    {
        // m_at never passes the size, so the subtraction cannot wrap. Comparing what is left,
        // rather than m_at + length, keeps a huge length from overflowing into a small sum.
        if (m_bytes.size() - m_at < length)
            return false;
        text = m_bytes.substr(m_at, static_cast<size_t>(length));
        m_at += static_cast<size_t>(length);
        return true;
    }

private:
    // Held by reference: the bytes must outlive the reader.
    const std::string& m_bytes;
    size_t m_at = 0;
};

} // namespace

MeshSettings MeshSettings::Of(const Handle(Prs3d_Drawer) & drawer)
{
    MeshSettings s;
    // A null drawer leaves wanted false, which Drawer() turns back into a null handle.
    if (drawer.IsNull())
        return s;
    s.wanted = true;
    s.deflectionType = static_cast<int>(drawer->TypeOfDeflection());
    s.deviationCoefficient = drawer->DeviationCoefficient();
    s.maximalParameterValue = drawer->MaximalParameterValue();
    s.maximalChordialDeviation = drawer->MaximalChordialDeviation();
    s.deviationAngle = drawer->DeviationAngle();
    return s;
}

Handle(Prs3d_Drawer) MeshSettings::Drawer() const
{
    if (!wanted)
        return Handle(Prs3d_Drawer)();
    Handle(Prs3d_Drawer) drawer = new Prs3d_Drawer();
    drawer->SetTypeOfDeflection(static_cast<Aspect_TypeOfDeflection>(deflectionType));
    drawer->SetDeviationCoefficient(deviationCoefficient);
    drawer->SetMaximalParameterValue(maximalParameterValue);
    drawer->SetMaximalChordialDeviation(maximalChordialDeviation);
    drawer->SetDeviationAngle(deviationAngle);
    return drawer;
}

bool EncodeRequest(const WorkRequest& request, std::string& bytes, std::string& error)
{
    std::string shapes;
    // The worker meshes what it makes; the operands' meshes would only be read and dropped.
    if (!request.job.shapes.empty() && !WriteShapes(request.job.shapes, false, shapes, error))
        return false;
    // The shapes are written before this, so a failure there leaves the caller's bytes as they
    // were.
    bytes.clear();
    put<uint64_t>(bytes, request.operation.size());
    bytes += request.operation;
    put<uint8_t>(bytes, request.checkOperands ? 1 : 0);
    put<double>(bytes, request.budgetSeconds);
    const MeshSettings& m = request.mesh;
    put<uint8_t>(bytes, m.wanted ? 1 : 0);
    put<int32_t>(bytes, m.deflectionType);
    for (double v : {m.deviationCoefficient, m.maximalParameterValue, m.maximalChordialDeviation, m.deviationAngle})
        put<double>(bytes, v);
    put<uint64_t>(bytes, request.job.numbers.size());
    for (double v : request.job.numbers)
        put<double>(bytes, v);
    // The count travels beside the byte length so that the decoder can tell when fewer shapes come
    // out than went in.
    put<uint64_t>(bytes, request.job.shapes.size());
    put<uint64_t>(bytes, shapes.size());
    bytes += shapes;
    return true;
}

bool DecodeRequest(const std::string& bytes, WorkRequest& request, std::string& error)
{
    Reader in(bytes);
    uint64_t nameLength = 0, numberCount = 0, shapeCount = 0, shapeBytes = 0;
    uint8_t check = 0, wanted = 0;
    int32_t deflectionType = 0;
    MeshSettings& m = request.mesh;
    // The chain stops at the first short read. The last test refuses a number count the request
    // could not hold: 800 bytes allow at most 100. Fields are filled as they are read, so after a
    // failure the request is partly overwritten and not to be used.
    bool ok = in.get(nameLength) && in.get(request.operation, nameLength) && in.get(check) &&
        in.get(request.budgetSeconds) && in.get(wanted) && in.get(deflectionType) && in.get(m.deviationCoefficient) &&
        in.get(m.maximalParameterValue) && in.get(m.maximalChordialDeviation) && in.get(m.deviationAngle) &&
        in.get(numberCount) && numberCount <= bytes.size() / sizeof(double);
    request.job.numbers.clear();
    for (uint64_t i = 0; ok && i < numberCount; ++i) {
        double v = 0.0;
        ok = in.get(v);
        request.job.numbers.push_back(v);
    }
    std::string shapes;
    ok = ok && in.get(shapeCount) && in.get(shapeBytes) && in.get(shapes, shapeBytes);
    if (!ok) {
        error = "the request is not understood";
        return false;
    }
    request.checkOperands = check != 0;
    m.wanted = wanted != 0;
    m.deflectionType = deflectionType;
    request.job.shapes.clear();
    // With no shapes the encoder writes no compound at all, so there is nothing to read.
    if (shapeCount > 0 && !ReadShapes(shapes, request.job.shapes, error))
        return false;
    // ReadShapes skips null children: three announced shapes with one null arrive as two and are
    // refused here.
    if (request.job.shapes.size() != shapeCount) {
        error = "the request's shapes did not all arrive";
        return false;
    }
    return true;
}

} // namespace velum
