// Makes the installed icons from the one icon source, at build time:
//   icon_export png SOURCE.xpm FACTOR OUT.png   enlarge by a whole factor, pixels kept crisp
//   icon_export ico OUT.ico SOURCE.xpm...       a Windows icon holding every source size
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int fail(const char* what, const char* name)
{
    std::fprintf(stderr, "icon_export: %s %s\n", what, name);
    return 1;
}

int exportPng(const char* source, int factor, const char* output)
{
    const QImage image(QString::fromLocal8Bit(source));
    if (image.isNull() || factor < 1) {
        return fail("cannot read", source);
    }
    const QImage enlarged = image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return enlarged.save(QString::fromLocal8Bit(output), "PNG") ? 0 : fail("cannot write", output);
}

template <typename T> void put(QByteArray& out, T value)
{
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An .ico file whose images are stored as PNG, which every Windows since Vista reads.
int exportIco(const char* output, char** sources, int count)
{
    QList<QByteArray> pngs;
    QList<QSize> sizes;
    for (int i = 0; i < count; ++i) {
        const QImage image(QString::fromLocal8Bit(sources[i]));
        if (image.isNull() || image.width() > 256 || image.height() > 256) {
            return fail("cannot use", sources[i]);
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pngs.append(png);
        sizes.append(image.size());
    }
    QByteArray ico;
    put<quint16>(ico, 0);  // reserved
    put<quint16>(ico, 1);  // an icon, not a cursor
    put<quint16>(ico, static_cast<quint16>(count));
    quint32 offset = 6 + 16 * static_cast<quint32>(count);
    for (int i = 0; i < count; ++i) {
        ico.append(static_cast<char>(sizes[i].width() % 256));  // 0 means 256
        ico.append(static_cast<char>(sizes[i].height() % 256));
        ico.append('\0');  // no palette
        ico.append('\0');  // reserved
        put<quint16>(ico, 1);  // colour planes
        put<quint16>(ico, 32);  // bits per pixel
        put<quint32>(ico, static_cast<quint32>(pngs[i].size()));
        put<quint32>(ico, offset);
        offset += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray& png : pngs) {
        ico.append(png);
    }
    QFile file(QString::fromLocal8Bit(output));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        return fail("cannot write", output);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 5 && std::strcmp(argv[1], "png") == 0) {
        return exportPng(argv[2], std::atoi(argv[3]), argv[4]);
    }
    if (argc >= 4 && std::strcmp(argv[1], "ico") == 0) {
        return exportIco(argv[2], argv + 3, argc - 3);
    }
    std::fputs("usage: icon_export png SOURCE.xpm FACTOR OUT.png | icon_export ico OUT.ico SOURCE.xpm...\n", stderr);
    return 2;
}
