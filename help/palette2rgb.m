% palette2rgb  Indexed image and colour map to an 8-bit RGB image.
%   RGB = palette2rgb(X, CMAP)
%
%   Every pixel of the indexed image X selects a row of the colour map CMAP;
%   that row's red, green and blue intensities (0 to 1) become three bytes,
%   round(255*v) with halves going up, clamped to 0..255 (NaN gives 0).
%   Pixel values of a double X are 1-based: they are rounded to the nearest
%   integer (halves up) and clamped to 1..P, NaN selecting colour 1. Pixel
%   values of a uint8 or uint16 X are 0-based, and values past the end of
%   the map select its last colour. Out-of-range values are never errors.
%   The result can be shown with image(RGB) or written with imwrite.
%
%   Inputs:
%     X     M x N full double, uint8 or uint16 (real part read).
%     CMAP  P x 3 full double, P >= 1 (real part read).
%
%   Outputs:
%     RGB   M x N x 3 uint8: red, green and blue planes.
%
%   Errors (identifier, message):
%     Images:palette2rgb:wrongNumInputs     "PALETTE2RGB expected two input arguments."
%     Images:palette2rgb:invalidInputType   "X must be uint8, uint16, or double."
%     Images:palette2rgb:inputNot2D         "X must be two-dimensional."
%     Images:palette2rgb:sparseInput        "X must not be sparse."
%     Images:palette2rgb:invalidMapSize     "CMAP must be a P-by-3 matrix."
%     Images:palette2rgb:invalidMapType     "CMAP must be double."
%     Images:palette2rgb:sparseMap          "CMAP must not be sparse."
%     Images:palette2rgb:emptyMap           "CMAP must have at least one row."
%   The checks run in this order and the first failure is raised.
%
%   Example:
%     cmap = [0 0 0; 1 0 0; 0 0 1];              % black, red, blue
%     RGB = palette2rgb([1 2; 3 1], cmap);
%     size(RGB)                                 % [2 2 3], class uint8
%     squeeze(RGB(1, 2, :)).'                   % [255 0 0]: pixel value 2 is red
%     RGB8 = palette2rgb(uint8([0 1; 2 9]), cmap);   % 0-based; 9 selects blue
%
%   See also ind2rgb, image, imwrite.
