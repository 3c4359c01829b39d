function t = sweep_palette2rgb ()
  % RGB = palette2rgb (X, CMAP): X double (1-based), uint8 or uint16 (0-based); CMAP P x 3
  map = [0 0 0; 1 0.5 0; 0.2 0.4 1];
  t.inputs = {'X', 'CMAP'};
  t.forms = {{[1 2; 3 1.5], map}
             {uint8([0 1; 2 255]), map}
             {uint16([0 999; 2 65535]), map}};
  t.outputs = 1;
  t.extra = {
    'X 0 x 0',                       {[], map}
    'X 0 x 2^40',                    {zeros(0, 2^40), map}
    'X 2^40 x 0 uint8',              {zeros(2^40, 0, 'uint8'), map}
    'X beyond the map',              {[4 1e300 Inf 2^63], map}
    'X below the map',               {[0 -3 -Inf NaN -1e300], map}
    'X halves',                      {[1.5 2.49 2.5 3.5], map}
    'X uint8 P 1',                   {uint8([0 1 255]), [1 0 0]}
    'X uint16 P 1000',               {uint16([0 999 1000 65535]), (0:999).' / 999 * [1 0.5 0.25]}
    'X uint8 P 256',                 {uint8(0:255), mod((0:255).' * [1 3 7], 256) / 255}
    'X 3-D',                         {ones(2, 2, 2), map}
    'X int16',                       {int16([1 2]), map}
    'X single',                      {single([1 2]), map}
    'X logical',                     {true(2), map}
    'X sparse',                      {sparse([1 2]), map}
    'X complex',                     {[1 2] + 1i, map}
    'CMAP 0 x 3',                    {[1 2], zeros(0, 3)}
    'CMAP 1 x 3',                    {[1 2], [1 0 0]}
    'CMAP 3 x 4',                    {[1 2], [map map(:,1)]}
    'CMAP 3 x 2',                    {[1 2], map(:,1:2)}
    'CMAP 3-D with 3 columns',       {[1 2], cat(3, map, map)}
    'CMAP 3 x 1 x 3',                {[1 2], reshape(map, 3, 1, 3)}
    'CMAP uint8',                    {[1 2], uint8(map)}
    'CMAP sparse',                   {[1 2], sparse(map)}
    'CMAP complex',                  {[1 2], complex(map, 1)}
    'CMAP NaN, below 0, above 1',    {[1 2 3], [NaN -1 2; 0.5 1 0; -Inf Inf 1e300]}
    'CMAP 2^48 x 3 sparse',          {[1 2], sparse(2^48, 3)}
    'CMAP 0 x 2^40',                 {[1 2], zeros(0, 2^40)}
    'X 1000 x 600, on threads',      {reshape(mod(0:599999, 5) + 0.6, 1000, 600), map}
    'X uint16 1000 x 600, on threads', {uint16(reshape(mod(0:599999, 7), 1000, 600)), map}
    'one input',                     {[1 2]}
    'three inputs',                  {[1 2], map, map}
  };
end
