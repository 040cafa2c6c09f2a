#!/usr/bin/env python3
"""Writes the small PNG pictures that the item displays and the texture page packer read.

Headless, only an image's size matters (textures read it from the PNG header) and, for
the packer, its pixels: each picture is one flat colour, so a test can tell where it was
drawn. Usage: make_item_images.py <asset folder>
"""
import os
import struct
import sys
import zlib

# path under the asset folder, width, height, channels (3 RGB, 4 RGBA), colour
IMAGES = [
    # one sprite sheet: 4 columns x 2 rows of 64 x 64 frames (the foot soldier)
    ("images/units/u302.png", 256, 128, 4, (200, 60, 40, 255)),
    # the base centre: its body, its roof layer and its icon
    ("images/buildings/b14.png", 128, 96, 4, (90, 90, 120, 255)),
    ("images/buildings/b14_top.png", 64, 32, 4, (120, 120, 160, 200)),
    ("images/icon/b14_icon.png", 40, 40, 4, (10, 200, 10, 255)),
    # a technology's icon, found by the technology's id
    ("images/icon/icon_2101.png", 48, 48, 3, (30, 30, 220)),
    # effect strips: three 32 x 32 frames of coins, four 32 x 32 frames of a splash
    ("images/effects/fx_coin.png", 96, 32, 4, (250, 210, 0, 255)),
    ("images/effects/fx_splash.png", 128, 32, 4, (160, 160, 255, 128)),
    # pictures for the texture page packer
    ("images/png/pack_rgb.png", 30, 20, 3, (1, 2, 3)),
    ("images/png/pack_rgba.png", 12, 8, 4, (9, 8, 7, 6)),
    # the loading scene: the splash (shown through a 1920 x 1080 rectangle), its logo,
    # the progress bar and its filling
    ("images/splash.png", 1920, 1080, 3, (20, 30, 50)),
    ("images/logo_en.png", 320, 120, 4, (240, 240, 240, 255)),
    ("loading_bar.png", 600, 32, 4, (60, 60, 60, 255)),
    ("loading_progress.png", 580, 20, 4, (40, 200, 60, 255)),
]

# the union flags 1 to 32: the union dialogs read them under icons2/, the chat under
# union/; both folders get the same pictures
for _flag in range(1, 33):
    _colour = (8 * _flag % 256, 255 - 7 * _flag, 40 + 5 * _flag, 255)
    IMAGES.append(("images/icons2/u_f%d.png" % _flag, 48, 48, 4, _colour))
    IMAGES.append(("images/union/u_f%d.png" % _flag, 48, 48, 4, _colour))
# the chat panel's edge, the union ranks' badges and the member action box
IMAGES += [
    ("kvtResources/kvtpng_ui_chat_kuang2.png", 12, 122, 4, (90, 70, 40, 255)),
    ("kvtResources/ui_new/kvtpng_ui_union_flag_leader.png", 30, 30, 4, (250, 200, 0, 255)),
    ("kvtResources/kvtpng_ui_union_flag_officer.png", 30, 30, 4, (180, 180, 200, 255)),
    ("kvtResources/ui_new/kvtpng_ui_user_arrows.png", 20, 30, 4, (40, 40, 40, 255)),
    ("kvtResources/ui_new/kvtpng_ui_user_bg.png", 196, 155, 4, (20, 30, 40, 230)),
]
# the gold mine's bubbles, its cards' coin and done mark
IMAGES += [
    ("images/icon_tips.png", 70, 70, 4, (250, 250, 250, 230)),
    ("images/act_recharge.png", 48, 48, 4, (250, 200, 0, 255)),
    ("images/icon_shareMoney.png", 48, 48, 4, (60, 200, 250, 255)),
    ("images/icon/money.png", 32, 32, 4, (250, 210, 0, 255)),
    ("kvtResources/kvtpng_icon_complete.png", 40, 40, 4, (40, 220, 60, 255)),
]
# the credit shop's digit pictures: white credits, red and green bonuses with their plus
# sign; each digit has its own width so a test can tell which one a sprite shows
IMAGES += [("coins/%s.png" % c, 20 + i, 30, 4, (255, 255, 255, 255)) for i, c in enumerate("0123456789")]
IMAGES += [("%s/%s.png" % (folder, c), 20 + i, 30, 4, colour)
           for folder, colour in (("red", (230, 40, 40, 255)), ("green", (40, 220, 60, 255)))
           for i, c in enumerate("0123456789+")]


def png_bytes(width, height, channels, colour):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = 6 if channels == 4 else 2
    row = b"\x00" + bytes(colour[:channels]) * width
    raw = row * height
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: make_item_images.py <asset folder>\n")
        return 2
    root = sys.argv[1]
    for path, width, height, channels, colour in IMAGES:
        target = os.path.join(root, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        data = png_bytes(width, height, channels, colour)
        if os.path.exists(target):
            with open(target, "rb") as f:
                if f.read() == data:
                    continue
        with open(target, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
