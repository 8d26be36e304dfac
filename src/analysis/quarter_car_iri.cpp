#include "analysis/quarter_car_iri.h"

#include "core/app_globals.h"
#include "core/checked_math.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

using core::checked;
using core::checkedDiv;
using core::ErrorNumber;

// Crout's LU decomposition with implicit partial pivoting (scale = 1 / largest element of the
// row); ties in the pivot weight go to the later row, an exact zero pivot becomes 1e-20.
// False when a row is all zeros.
bool LuDecompose(QcMatrix& a, std::array<int, 5>& index) {
  constexpr int n = 4;
  QcVector scale{};
  for (int i = 1; i <= n; ++i) {
    double largest = 0.0;
    for (int j = 1; j <= n; ++j) largest = std::max(largest, std::fabs(a[i][j]));
    if (largest == 0.0) return false;
    scale[i] = 1.0 / largest;
  }
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i < j; ++i) {
      double sum = a[i][j];
      for (int k = 1; k < i; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
    }
    double best = 0.0;
    int pivotRow = j;
    for (int i = j; i <= n; ++i) {
      double sum = a[i][j];
      for (int k = 1; k < j; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
      const double weight = scale[i] * std::fabs(sum);
      if (weight >= best) {
        best = weight;
        pivotRow = i;
      }
    }
    if (pivotRow != j) {
      std::swap(a[pivotRow], a[j]);
      scale[pivotRow] = scale[j];
    }
    index[j] = pivotRow;
    if (a[j][j] == 0.0) a[j][j] = 1e-20;
    if (j < n) {
      for (int i = j + 1; i <= n; ++i) a[i][j] = checked(a[i][j] / a[j][j]);
    }
  }
  return true;
}

// Solves the decomposed system for one right-hand side, in place: forward substitution with the
// recorded interchanges (skipping the leading zeros of b), then back substitution.
void LuBackSubstitute(const QcMatrix& a, const std::array<int, 5>& index, QcVector& b) {
  constexpr int n = 4;
  int first = 0;
  for (int i = 1; i <= n; ++i) {
    const int row = index[i];
    double sum = b[row];
    b[row] = b[i];
    if (first != 0) {
      for (int j = first; j < i; ++j) sum -= a[i][j] * b[j];
    } else if (sum != 0.0) {
      first = i;
    }
    b[i] = sum;
  }
  for (int i = n; i >= 1; --i) {
    double sum = b[i];
    for (int j = i + 1; j <= n; ++j) sum -= a[i][j] * b[j];
    b[i] = checkedDiv(sum, a[i][i]);
  }
}

// The state recurrence over the slopes, fused with forming them: at step i the slope uses
// y[i + ibase], which is still the raw elevation, and y[i] is then replaced by the response
// (-X1 + X3 of the new state). Returns false when a value overflowed or became invalid.
bool SimulateQuarterCar(double* y, int countOut, int ibase, double slopeScale, const QcMatrix& ST, const QcVector& PR,
                        QcVector state) {
  const double s11 = ST[1][1], s12 = ST[1][2], s13 = ST[1][3], s14 = ST[1][4];
  const double s21 = ST[2][1], s22 = ST[2][2], s23 = ST[2][3], s24 = ST[2][4];
  const double s31 = ST[3][1], s32 = ST[3][2], s33 = ST[3][3], s34 = ST[3][4];
  const double s41 = ST[4][1], s42 = ST[4][2], s43 = ST[4][3], s44 = ST[4][4];
  const double p1 = PR[1], p2 = PR[2], p3 = PR[3], p4 = PR[4];
  double x1 = state[1], x2 = state[2], x3 = state[3], x4 = state[4];
  double check = 0.0;  // any infinity or NaN on the way ends up here
  for (int i = 1; i <= countOut; ++i) {
    const double u = (y[i + ibase] - y[i]) * slopeScale;
    // Each new component summed in the order PR*u, then the four ST terms.
    const double n1 = p1 * u + s11 * x1 + s12 * x2 + s13 * x3 + s14 * x4;
    const double n2 = p2 * u + s21 * x1 + s22 * x2 + s23 * x3 + s24 * x4;
    const double n3 = p3 * u + s31 * x1 + s32 * x2 + s33 * x3 + s34 * x4;
    const double n4 = p4 * u + s41 * x1 + s42 * x2 + s43 * x3 + s44 * x4;
    x1 = n1;
    x2 = n2;
    x3 = n3;
    x4 = n4;
    const double response = -x1 + x3;
    y[i] = response;
    check += response;
  }
  return std::isfinite(check) && std::isfinite(x2) && std::isfinite(x4);
}

}  // namespace

int uRoundHalf(double x) {
  const double shifted = x >= 0.0 ? x + 0.5 : x - 0.5;
  const double whole = std::trunc(shifted);
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) core::raise(ErrorNumber::Overflow);
  return static_cast<int>(whole);
}

namespace {
// The base length in samples of any base length: at least one sample.
int baseSamples(double baseLength, double pitch) { return std::max(uRoundHalf(checkedDiv(baseLength, pitch)), 1); }
}  // namespace

int IRIBaseSamples(double pitch) { return baseSamples(kIRIBaseLength, pitch); }

double ReduceResponse(std::span<const double> response, int first, int last, int p) {
  if (last >= first && (first < 0 || static_cast<std::size_t>(last) >= response.size())) {
    core::raise(ErrorNumber::SubscriptOutOfRange);
  }
  double sum = 0.0;
  if (p == 1) {
    for (int k = first; k <= last; ++k) sum += std::fabs(response[k]);
  } else {
    for (int k = first; k <= last; ++k) sum += response[k] * response[k];
  }
  const double mean = checkedDiv(checked(sum), static_cast<double>(last - first + 1));
  return p == 1 ? mean : std::sqrt(mean);
}

void SetupQuarterCar(double K1, double K2, double C, double Mu, QcMatrix& A, QcVector& B, QcVector& output) {
  A = {};
  B = {};
  output = {};
  A[1][2] = 1.0;
  A[2][1] = -K2;
  A[2][2] = -C;
  A[2][3] = K2;
  A[2][4] = C;
  A[3][4] = 1.0;
  A[4][1] = checkedDiv(K2, Mu);
  A[4][2] = checkedDiv(C, Mu);
  A[4][3] = checkedDiv(-(K1 + K2), Mu);
  A[4][4] = checkedDiv(-C, Mu);
  B[4] = checkedDiv(K1, Mu);
  output[1] = -1.0;
  output[3] = 1.0;
}

void InvertMatrix(QcMatrix& a) {
  QcMatrix work = a;
  std::array<int, 5> index{};
  if (!LuDecompose(work, index)) {
    platform::msgBox("Singular matrix", platform::Buttons::OK, platform::Icon::None, core::kAppTitle);
    // Going on with a matrix that is not inverted would store a meaningless response.
    core::raise(ErrorNumber::InvalidProcedureCall);
  }
  QcMatrix inverse{};
  for (int column = 1; column <= 4; ++column) {
    QcVector unit{};
    unit[column] = 1.0;
    LuBackSubstitute(work, index, unit);
    for (int row = 1; row <= 4; ++row) inverse[row][column] = unit[row];
  }
  a = inverse;
}

void CalcTransitionMatrix(double dt, const QcMatrix& A, const QcVector& B, QcMatrix& ST, QcVector& PR) {
  QcMatrix term{};
  ST = {};
  for (int i = 1; i <= 4; ++i) term[i][i] = ST[i][i] = 1.0;
  // Taylor series of exp(A dt); the terms either die out (factorial) or overflow, which raises,
  // so the loop always ends.
  for (int k = 1;; ++k) {
    QcMatrix next{};
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) {
        double sum = 0.0;
        for (int l = 1; l <= 4; ++l) sum += term[i][l] * A[l][j];
        next[i][j] = checked(sum * dt / k);
      }
    }
    term = next;
    bool changed = false;
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) {
        const double updated = checked(ST[i][j] + term[i][j]);
        if (updated != ST[i][j]) changed = true;
        ST[i][j] = updated;
      }
    }
    if (!changed) break;
  }

  QcMatrix inverse = A;
  InvertMatrix(inverse);
  PR = {};
  for (int i = 1; i <= 4; ++i) {
    double sum = 0.0;
    for (int j = 1; j <= 4; ++j) sum += inverse[i][j] * B[j];
    PR[i] = -sum;
  }
  QcMatrix product{};
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      double sum = 0.0;
      for (int l = 1; l <= 4; ++l) sum += inverse[i][l] * ST[l][j];
      product[i][j] = sum;
    }
  }
  for (int i = 1; i <= 4; ++i) {
    double sum = 0.0;
    for (int j = 1; j <= 4; ++j) sum += product[i][j] * B[j];
    PR[i] = checked(PR[i] + sum);
  }
}

void Cal_IRI_QuarterCar(std::span<double> values, int& count, double pitch, double baseLength, double unitFactor,
                        double initLength, double KtMs, double KsMs, double CsMs, double MuMs, double Speed) {
  // A zero anywhere replaces all five by the reference car, for this computation only. (The
  // stored values are compared as their text read back, which comes to the same as == 0.)
  if (KtMs == 0.0 || KsMs == 0.0 || CsMs == 0.0 || MuMs == 0.0 || Speed == 0.0) {
    KtMs = kReferenceKtMs;
    KsMs = kReferenceKsMs;
    CsMs = kReferenceCsMs;
    MuMs = kReferenceMuMs;
    Speed = kReferenceSpeed;
  }
  QcMatrix A;
  QcVector B, output;
  SetupQuarterCar(KtMs, KsMs, CsMs, MuMs, A, B, output);

  const double dt = checkedDiv(pitch, checked(Speed / 3.6));  // s per sample
  QcMatrix ST;
  QcVector PR;
  CalcTransitionMatrix(dt, A, B, ST, PR);

  const int ibase = baseSamples(baseLength, pitch);
  const double slopeScale = checkedDiv(unitFactor, checked(ibase * pitch));

  const int n = count;
  if (n < 0 || static_cast<std::size_t>(n) >= values.size()) core::raise(ErrorNumber::SubscriptOutOfRange);
  double* y = values.data();

  // Initial state from the raw profile: the mean slope over the initialisation length, divided
  // by i0 * dx (not (i0 - 1) * dx).
  const int i0 = std::min(uRoundHalf(checkedDiv(initLength, pitch)) + 1, n);
  if (i0 < 1) core::raise(ErrorNumber::SubscriptOutOfRange);
  QcVector state{};
  state[1] = checkedDiv(checked((y[i0] - y[1]) * unitFactor), checked(i0 * pitch));
  state[3] = state[1];

  const int countOut = n - ibase;
  if (countOut > 0 && !SimulateQuarterCar(y, countOut, ibase, slopeScale, ST, PR, state)) {
    core::raise(ErrorNumber::Overflow);
  }
  count = countOut;
}

}  // namespace analysis
