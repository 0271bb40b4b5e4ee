// Paints every board picture, cell mask, the shadow and the toolbar strips of the game, and the
// review sheets beside them:  orvi_board_gen --theme NAME <resource folder> <review folder>

#include "AssetCatalogue.h"
#include "BoardPainter.h"
#include "CellMask.h"
#include "ContactSheet.h"
#include "GemGeometry.h"
#include "GifWriter.h"
#include "ShadowPainter.h"
#include "ToolbarPainter.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

namespace {

using namespace orvi;

// Qt's scale runs from 0, the smallest file, to 100, the least loss.
constexpr int kJpegQuality = 90;

// False covers both a file that cannot be opened and a failed encoding. The optimised write spends
// more time to get a smaller file at the same quality.
bool WriteJpeg(const QImage& picture, const std::string& path) {
    QImageWriter writer(QString::fromStdString(path), "jpeg");
    writer.setQuality(kJpegQuality);
    writer.setOptimizedWrite(true);
    return writer.write(picture);
}

// Picture and mask come from a single Paint call, so they describe the same board. The && chain
// stops at the first failure: if the JPEG cannot be written, this size gets neither a mask nor a
// review sheet. It runs on two threads at once, so it must not touch state shared between sizes.
bool MakeBoard(std::string_view theme, int boardSize, const std::string& resources,
               const std::string& review) {
    const boards::BoardPicture board = boards::BoardPainter(theme, boardSize).Paint();
    const boards::GifWriter::Palette palette = {kMaskGap, kMaskCell};
    return WriteJpeg(board.picture,
                     assets::GeneratedFile(resources, assets::kJpegType,
                                           assets::BoardPicture(boardSize), "jpg")) &&
           boards::GifWriter::WriteTwoColour(assets::GeneratedFile(resources, assets::kGifType,
                                                                   assets::CellMask(boardSize),
                                                                   "gif"),
                                             kDesignWidth, kDesignHeight, board.mask, palette) &&
           boards::ContactSheet::WriteBoard(review, boardSize, board);
}

// The small pictures draw text, so they are made on the application's thread.
bool MakeSmallPictures(const std::string& resources, const std::string& review) {
    const assets::BitmapFile shadow = boards::ShadowPainter::Paint();
    const boards::ToolbarPainter toolbar;
    // Each strip is painted once and then used for both the bitmap and the review sheet, so the
    // sheet shows the same pixels that were saved.
    const QImage normal = toolbar.Normal();
    const QImage greyed = toolbar.Greyed();
    return shadow.Save(
               assets::GeneratedFile(resources, assets::kBitmapType, assets::kShadow, "bmp")) &&
           boards::ToolbarPainter::ToBitmap(normal).Save(assets::GeneratedFile(
               resources, assets::kBitmapType, assets::kToolbarNormal, "bmp")) &&
           boards::ToolbarPainter::ToBitmap(greyed).Save(assets::GeneratedFile(
               resources, assets::kBitmapType, assets::kToolbarGreyed, "bmp")) &&
           boards::ContactSheet::WriteToolbar(review, normal, greyed) &&
           boards::ContactSheet::WriteShadow(review, boards::ContactSheet::ToImage(shadow));
}

} // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] and argv[2] are read only when present. Five covers
    // the program name, --theme, its value and the two folders.
    if (argc != 5 || std::string_view(argv[1]) != "--theme" || !assets::IsTheme(argv[2])) {
        std::fprintf(stderr, "usage: %s --theme NAME <resource folder> <review folder>\n", argv[0]);
        return 2;
    }
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first. With offscreen, no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::string_view theme = argv[2];
    const std::string resources = argv[3];
    const std::string review = argv[4];
    // The folders must exist before the second thread starts writing into them.
    for (const char* type : {assets::kJpegType, assets::kGifType, assets::kBitmapType}) {
        QDir().mkpath(QString::fromStdString(resources + "/" + type));
    }
    QDir().mkpath(QString::fromStdString(review));

    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> next{kMinBoardSize};
    std::atomic<int> failures{0};
    const auto paintBoards = [&] {
        // The atomic increment hands each size to exactly one thread, and whichever is free takes
        // the next. Both loops end once next has passed kMaxBoardSize.
        for (int n = next++; n <= kMaxBoardSize; n = next++) {
            if (!MakeBoard(theme, n, resources, review)) {
                ++failures;
            }
        }
    };
    std::thread secondCore(paintBoards);
    if (!MakeSmallPictures(resources, review)) {
        ++failures;
    }
    // With the small pictures done, this thread helps with whatever sizes are left.
    paintBoards();
    // Both the time and the failure count are final only after this join.
    secondCore.join();

    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("boards, masks, shadow and toolbar painted in %.1f s\n", took.count());
    if (failures > 0) {
        std::fprintf(stderr, "%d pictures could not be written\n", failures.load());
        return 1;
    }
    return 0;
}
