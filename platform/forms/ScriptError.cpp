/*
 * Turns result codes into text for error messages. describeFailure joins the caller's phrase, the
 * code in hexadecimal and the words that resultCodeText finds for it, so a new code needs only a
 * new case in the switch.
 */
#include "platform/forms/ScriptError.h"

#include "platform/com/ClassLoader.h"
#include "platform/runtime/CNumbers.h"

namespace vsys {

std::string resultCodeText(HRESULT code)
{
    switch (code) {
    case E_NOTIMPL: return "Not implemented";
    case E_NOINTERFACE: return "No such interface";
    case E_POINTER: return "Invalid pointer";
    case E_FAIL: return "Unspecified failure";
    case E_UNEXPECTED: return "Unexpected failure";
    case E_INVALIDARG: return "Invalid argument";
    case E_OUTOFMEMORY: return "Out of memory";
    case REGDB_E_CLASSNOTREG: return "Class not registered";
    case REGDB_E_READREGDB: return "Registry cannot be read";
    case CLASS_E_CLASSNOTAVAILABLE: return "Class not available";
    case CO_E_DLLNOTFOUND: return "Module not found";
    case CO_E_ERRORINDLL: return "Module has no class objects";
    case DISP_E_MEMBERNOTFOUND: return "Member not found";
    case DISP_E_PARAMNOTFOUND: return "Parameter not found";
    case DISP_E_TYPEMISMATCH: return "Type mismatch";
    case DISP_E_UNKNOWNNAME: return "Unknown name";
    case DISP_E_NONAMEDARGS: return "No named arguments";
    case DISP_E_BADVARTYPE: return "Bad variable type";
    case DISP_E_EXCEPTION: return "Exception occurred";
    case DISP_E_OVERFLOW: return "Overflow";
    case DISP_E_BADINDEX: return "Bad index";
    case DISP_E_BADPARAMCOUNT: return "Wrong number of arguments";
    case DISP_E_PARAMNOTOPTIONAL: return "Argument not optional";
    // The empty text tells describeFailure to leave out the bracketed words, so an unlisted code
    // still appears as its number.
    default: return {};
    }
}

std::string describeFailure(const std::string& what, HRESULT code)
{
    // The phrase is joined outside cfmt, so a percent sign in it is not read as a format. "Call of
    // member 5 failed" with E_POINTER gives "Call of member 5 failed: 0x80004003 (Invalid
    // pointer)".
    std::string text = what + cfmt(": 0x%08X", static_cast<unsigned>(code));
    std::string words = resultCodeText(code);
    if (!words.empty())
        text += " (" + words + ")";
    return text;
}

} // namespace vsys
