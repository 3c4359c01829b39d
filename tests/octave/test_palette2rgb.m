% RGB = palette2rgb (X, CMAP): indexed image to an M x N x 3 uint8 image.

%!function rgb = colours (r, g, b)
%!  % a one-pixel-wide image column of the given red, green and blue bytes
%!  rgb = uint8 (cat (3, r(:), g(:), b(:)));
%!endfunction

%!test
%! % colour-table rounding and clamping, one pixel per map row
%! v = [NaN; -1; -Inf; 0; 0.5; 1; 1.5; Inf; 0.2; 1/255; 0.49/255];
%! bytes = [0; 0; 0; 0; 128; 255; 255; 255; 51; 1; 0];
%! P = numel (v);
%! map = [v, flipud(v), 0.5 * ones(P, 1)];
%! assert (palette2rgb ((1:P)', map), colours (bytes, flipud (bytes), 128 * ones (P, 1)));

%!test
%! % pixel rules: {X, P, colour of each pixel}
%! cases = {
%!   [0; -3; -Inf; NaN; 1; 1.5; 2.49; 2.5; 13; 14; Inf],  4,    [1 1 1 1 1 2 2 3 4 4 4]
%!   [0.999; 1.4999; 3.5; 4.5],                           4,    [1 1 4 4]
%!   [5; -1; NaN],                                        1,    [1 1 1]
%!   uint8([0; 1; 2; 3; 4; 255]),                         4,    [1 2 3 4 4 4]
%!   uint8([0; 254; 255]),                                256,  [1 255 256]
%!   uint16([0; 998; 999; 1000; 65535]),                  1000, [1 999 1000 1000 1000]
%!   uint16([0; 7]),                                      1,    [1 1]
%! };
%! for k = 1:rows (cases)
%!   [X, P, c] = cases{k,:};
%!   % distinct bytes per colour in each plane: colour c is (c-1, 2c, 255-c) mod 256
%!   map = [(0:P-1)', 2 * (1:P)', 255 - (1:P)'] / 255;
%!   map(map > 1) = 1;
%!   t = round (255 * map);
%!   assert_same (palette2rgb (X, map), colours (t(c,1), t(c,2), t(c,3)), sprintf ('case %d', k));
%! end

%!test
%! % shape and plane layout: red is the first M*N bytes, green the next, blue the last
%! map = [1 0 0; 0 1 0; 0 0 1; 1 1 1];
%! X = [1 2 3; 4 3 2];
%! rgb = palette2rgb (X, map);
%! assert (class (rgb), 'uint8');
%! assert (size (rgb), [2 3 3]);
%! assert (rgb(:)', uint8 (255 * [1 1 0 0 0 0, 0 1 1 0 0 1, 0 1 0 1 1 0]));
%! assert (size (palette2rgb (zeros (0, 0), map)), [0 0 3]);
%! assert (size (palette2rgb (uint8 (zeros (0, 4)), map)), [0 4 3]);
%! assert (palette2rgb (X, map), palette2rgb (uint8 (X - 1), map));
%! assert (palette2rgb (X + 1i, map + 1i), palette2rgb (X, map));   % real parts only

%!test
%! % agrees with the plain steps on random images with few distinct values
%! rand ('state', 21);
%! values = [NaN -Inf -1 0 0.5 1 1.49 1.5 2 2.5 3 7.5 Inf];
%! levels = [NaN -0.1 0 0.25 0.5 1/255 0.5/255 0.998 1 1.2];
%! for trial = 1:150
%!   P = randi (8);
%!   map = levels(randi (numel (levels), P, 3));
%!   if (rand () < 0.3)
%!     map = rand (P, 3);
%!   end
%!   sz = randi ([0 6], 1, 2);
%!   switch (mod (trial, 3))
%!     case 0
%!       X = values(randi (numel (values), sz));
%!     case 1
%!       X = uint8 (randi ([0 10], sz));
%!     case 2
%!       X = uint16 (randi ([0 10], sz));
%!   end
%!   assert_same (palette2rgb (X, map), palette2rgb_literal (X, map), sprintf ('trial %d', trial));
%! end
%! X = 255 * rand (60, 70);
%! map = rand (256, 3);
%! assert (palette2rgb (X, map), palette2rgb_literal (X, map));
%! assert (palette2rgb (uint8 (X), map), palette2rgb_literal (uint8 (X), map));

%!test
%! % {arguments, identifier, message}: the first failing check, in order
%! map = [0 0 0; 1 1 1];
%! msg = @(id, text) {['Images:palette2rgb:' id], ['palette2rgb: ' text]};
%! nargs = msg ('wrongNumInputs', 'PALETTE2RGB expected two input arguments.');
%! xtype = msg ('invalidInputType', 'X must be uint8, uint16, or double.');
%! x2d = msg ('inputNot2D', 'X must be two-dimensional.');
%! xsparse = msg ('sparseInput', 'X must not be sparse.');
%! msize = msg ('invalidMapSize', 'CMAP must be a P-by-3 matrix.');
%! mtype = msg ('invalidMapType', 'CMAP must be double.');
%! msparse = msg ('sparseMap', 'CMAP must not be sparse.');
%! mempty = msg ('emptyMap', 'CMAP must have at least one row.');
%! cases = {
%!   {},                                nargs
%!   {1},                               nargs
%!   {{}, int8(1), 'x'},                nargs     % before anything else is looked at
%!   {int16(1), map},                   xtype
%!   {single(1), map},                  xtype
%!   {true, map},                       xtype
%!   {'a', map},                        xtype
%!   {sparse(true), map},               xtype
%!   {int16(ones(2, 2, 2)), 'x'},       xtype     % X's class before its shape
%!   {ones(2, 2, 2), map},              x2d
%!   {sparse(1), ones(2, 2, 2)},        xsparse   % X before CMAP
%!   {1, ones(2, 4)},                   msize
%!   {1, ones(2, 3, 2)},                msize
%!   {1, uint8(ones(2, 4))},            msize     % the map's shape before its class
%!   {1, uint8(map)},                   mtype
%!   {1, single(map)},                  mtype
%!   {1, sparse(map) != 0},             mtype
%!   {1, sparse(map)},                  msparse
%!   {1, zeros(0, 3)},                  mempty
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert_id_error (@() palette2rgb (args{:}), cases{k,2}{:}, sprintf ('case %d', k));
%! end

%!test
%! % split over threads: the same image for every thread count and pixel
%! % class, on an image large enough to be split (a pixel count that no
%! % thread count divides)
%! rand ('state', 22);
%! map = rand (300, 3);
%! X = 350 * rand (1999, 2003) - 20;
%! X(1:7:end) = NaN;
%! for img = {X, uint8(X), uint16(30 * X)}
%!   assert_thread_independent (@() {palette2rgb(img{1}, map)}, class (img{1}));
%! end
