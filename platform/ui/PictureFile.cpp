/*
 * Checks everything that can be known before writing, so that the caller gets a specific reason
 * instead of a general writer error. The checks run from the name through the folder and target to
 * the image and format, and the first failure sets the reason and ends the call. On success the
 * reason is left untouched.
 */
#include "platform/ui/PictureFile.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>

namespace vsys {

bool savePicture(const QImage& image, const std::string& path, std::string& why)
{
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    // A bare name such as "a.png" resolves to the current directory, so the folder checks work for
    // relative paths too.
    const QFileInfo folder(info.absolutePath());
    if (path.empty() || info.fileName().isEmpty()) {
        why = "no file name";
        return false;
    }
    if (!folder.exists()) {
        why = "the folder " + folder.filePath().toStdString() + " does not exist";
        return false;
    }
    if (!folder.isDir()) {
        why = folder.filePath().toStdString() + " is not a folder";
        return false;
    }
    if (!folder.isWritable()) {
        why = "the folder " + folder.filePath().toStdString() + " cannot be written";
        return false;
    }
    if (info.isDir()) {
        why = path + " is a folder";
        return false;
    }
    if (image.isNull()) {
        why = "there is no picture to save";
        return false;
    }
    // The list of supported formats is in lower case and contains() compares exactly, so
    // "shot.PNG" must become "png" first.
    const QByteArray suffix = info.suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(suffix)) {
        why = suffix.isEmpty() ? std::string("the name has no suffix to give the format (.png, .bmp, ...)")
                               : "no writer for pictures of the format ." + suffix.toStdString();
        return false;
    }
    QImageWriter writer(file, suffix);
    // Writing can still fail after all the checks, for example on a full disk.
    if (!writer.write(image)) {
        why = writer.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace vsys
