// Draws the window background, a pale grey marble, as a 24-bit bitmap:
//   marblegen <output.bmp>
// The picture depends on nothing but this code, so every run writes the same bytes.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int Width = 400;
constexpr int Height = 400;

// A fixed pseudo-random value in 0..1 for each lattice point.
double Lattice(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double Smooth(double t) {
  return t * t * (3 - 2 * t);
}

// Value noise that tiles with the given period.
double Noise(double x, double y, int period) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = Smooth(x - x0), fy = Smooth(y - y0);
  auto at = [&](int i, int j) {
    return Lattice(((i % period) + period) % period, ((j % period) + period) % period);
  };
  const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

double Turbulence(double x, double y) {
  double sum = 0, scale = 1;
  int period = 4;
  for (int octave = 0; octave < 6; ++octave) {
    sum += Noise(x * period, y * period, period) * scale;
    scale /= 2;
    period *= 2;
  }
  return sum;
}

void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: marblegen <output.bmp>\n";
    return 2;
  }
  const int rowBytes = (Width * 3 + 3) / 4 * 4;
  const uint32_t imageSize = static_cast<uint32_t>(rowBytes * Height);
  std::string bmp;
  bmp += "BM";
  Put32(bmp, 54 + imageSize);
  Put32(bmp, 0);
  Put32(bmp, 54);
  Put32(bmp, 40);
  Put32(bmp, Width);
  Put32(bmp, Height);
  Put16(bmp, 1);
  Put16(bmp, 24);
  Put32(bmp, 0);
  Put32(bmp, imageSize);
  Put32(bmp, 2835);
  Put32(bmp, 2835);
  Put32(bmp, 0);
  Put32(bmp, 0);
  const double pi = 3.14159265358979;
  for (int y = 0; y < Height; ++y) {  // bottom row first
    std::string row;
    for (int x = 0; x < Width; ++x) {
      const double u = double(x) / Width, v = double(y) / Height;
      // Veins: a sine across the diagonal, bent by turbulence; the mix stays tileable.
      const double t = Turbulence(u, v);
      const double vein = std::fabs(std::sin((u + v) * 3 * pi + t * 5.0));
      const double shade =
          0.78 + 0.2 * std::pow(vein, 0.35) + 0.04 * (Noise(u * 64, v * 64, 64) - 0.5);
      const double s = std::fmin(1.0, std::fmax(0.0, shade));
      const int grey = static_cast<int>(std::lround(s * 255));
      row += static_cast<char>(std::min(255, grey + 4));  // blue: a cool tint
      row += static_cast<char>(grey);
      row += static_cast<char>(std::max(0, grey - 3));
    }
    row.resize(rowBytes, '\0');
    bmp += row;
  }
  std::ofstream(argv[1], std::ios::binary) << bmp;
  return 0;
}
